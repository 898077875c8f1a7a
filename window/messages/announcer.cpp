// SPDX-License-Identifier: GPL-3.0-or-later
#include "announcer.h"

#include "sales_list.h"

#include "accessible_role.h"
#include "chart_layout.h"

#include <QAccessible>

using namespace Qt::Literals::StringLiterals;

namespace {

// The status bar a plain announcer speaks from: no size, nothing drawn.
class AnnouncerStatusBar final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AnnouncerStatusBar)

public:
    explicit AnnouncerStatusBar(QWidget *window)
        : QWidget(window) {
        giveAccessibleRole<AnnouncerStatusBar, QAccessible::StatusBar>();
        setGeometry(0, 0, 0, 0);
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
};

} // namespace

Announcer::Announcer(QWidget *window, Voice voice)
    : QWidget(voice == Voice::Plain ? new AnnouncerStatusBar(window) : window)
    , m_voice(voice) {
    giveAccessibleRole<Announcer, QAccessible::Notification>();
    setObjectName(voice == Voice::Plain ? u"plainAnnouncer"_s : u"announcer"_s);
    setGeometry(0, 0, 0, 0);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void Announcer::announce(const QString &message) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (m_voice == Voice::Plain) {
        setAccessibleName(message);
        QAccessibleAnnouncementEvent announcement(this, message);
        QAccessible::updateAccessibility(&announcement);
        return;
    }
#endif
    // A notification is spoken when it appears: it disappears first, so that every message
    // appears, even one just like the last.
    hide();
    setAccessibleName(message);
    show();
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
