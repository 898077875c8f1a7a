// SPDX-License-Identifier: GPL-3.0-or-later
#include "announcer.h"

#include "sales_list.h"

#include "accessible_role.h"
#include "chart_layout.h"

#include <QAccessible>
#include <QAccessibleWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

// A widget of no size that draws nothing and takes neither the focus nor the mouse.
void makeUnseen(QWidget *widget) {
    widget->setGeometry(0, 0, 0, 0);
    widget->setFocusPolicy(Qt::NoFocus);
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// The status bar the plain notifications speak from.
class AnnouncerStatusBar final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AnnouncerStatusBar)

public:
    explicit AnnouncerStatusBar(QWidget *window)
        : QWidget(window) {
        makeUnseen(this);
    }
};

// To assistive technology the status bar is never shown: a screen reader's review of what the
// window shows would otherwise start on it, at the window's top left corner, and read it as
// "statusbar". Its notifications are spoken all the same, as each appears.
class AnnouncerStatusBarAccessible final : public QAccessibleWidget {
public:
    explicit AnnouncerStatusBarAccessible(QWidget *bar)
        : QAccessibleWidget(bar, QAccessible::StatusBar) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = true;
        return state;
    }
};

QAccessibleInterface *statusBarAccessibleFactory(const QString &className, QObject *object) {
    if (object && object->isWidgetType() && className == u"AnnouncerStatusBar"_s)
        return new AnnouncerStatusBarAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

// One notification, hidden until its first message.
class AnnouncerVoice final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AnnouncerVoice)

public:
    explicit AnnouncerVoice(QWidget *room)
        : QWidget(room) {
        giveAccessibleRole<AnnouncerVoice, QAccessible::Notification>();
        makeUnseen(this);
        hide();
    }
};

} // namespace

Announcer::Announcer(QWidget *window, Voice voice)
    : QObject(window)
    , m_window(window)
    , m_voice(voice) {
    setObjectName(voice == Voice::Plain ? u"plainAnnouncer"_s : u"announcer"_s);
}

void Announcer::announce(const QString &message) {
    if (!m_room) {
        if (m_voice == Voice::Plain || kNotificationsOutOfReview) {
            [[maybe_unused]] static const bool installed = [] {
                QAccessible::installFactory(statusBarAccessibleFactory);
                return true;
            }();
            m_room = new AnnouncerStatusBar(m_window);
            m_room->show();
        } else {
            m_room = m_window;
        }
    }
    m_message = message;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // The event carries the message: one notification, never shown, speaks them all.
    if (m_voice == Voice::Plain) {
        if (m_voices.isEmpty())
            m_voices.append(new AnnouncerVoice(m_room));
        m_last = 0;
        m_voices.front()->setAccessibleName(message);
        QAccessibleAnnouncementEvent announcement(m_voices.front(), message);
        QAccessible::updateAccessibility(&announcement);
        return;
    }
#endif
    m_last = (m_last + 1) % kVoices;
    if (m_last == m_voices.size())
        m_voices.append(new AnnouncerVoice(m_room));
    QWidget *voice = m_voices.at(m_last);
    // A notification is spoken when it appears: it disappears first, so that every message
    // appears, even one just like the one it held.
    voice->hide();
    voice->setAccessibleName(message);
    voice->show();
}

QString Announcer::entriesNamed(const sales::SalesEntry &first, std::size_t entries) {
    const QString named = u"%1, %2, %3"_s.arg(first.brand, first.month, first.quantity);
    return entries > 1 ? named + u", \u2026"_s : named;
}

QString Announcer::saved(const sales::SalesEntry &entry) {
    return u"Disimpan: "_s + entriesNamed(entry, 1);
}

QString Announcer::charted(const QString &month, qint64 total) {
    return u"Grafik Total Jumlah Penjualan: %1 %2"_s.arg(month, chartlayout::wholeText(total));
}

QString Announcer::emptied() {
    return u"Daftar Penjualan dikosongkan"_s;
}

QString Announcer::undone(const QString &step) {
    return u"Diurungkan: %1"_s.arg(step);
}

QString Announcer::redone(const QString &step) {
    return u"Diulangi: %1"_s.arg(step);
}

QString Announcer::copied(qsizetype rows) {
    return u"%1 baris disalin"_s.arg(rows);
}

QString Announcer::allSelected() {
    return u"Semua sel dipilih"_s;
}

QString Announcer::rowsSelected(qsizetype rows) {
    return u"%1 baris dipilih"_s.arg(rows);
}

QString Announcer::removed(std::size_t entries, const sales::SalesEntry &first) {
    return u"%1 entri dihapus: %2"_s.arg(entries).arg(entriesNamed(first, entries));
}

QString Announcer::cut(std::size_t entries, const sales::SalesEntry &first) {
    return u"%1 entri dipotong: %2"_s.arg(entries).arg(entriesNamed(first, entries));
}

QString Announcer::pasted(std::size_t entries) {
    return u"%1 entri ditempel"_s.arg(entries);
}

#include "announcer.moc"
