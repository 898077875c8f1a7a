// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <cstddef>

class QWidget;

namespace sales {
struct SalesEntry;
}

// Tells a screen reader what a command did, as it happens and without moving the focus: the
// entry a save wrote, the total a chart shows, that a reset emptied the list, what the list's
// grid copied, removed or pasted. To assistive technology each message is a notification that
// appears with it, which Orca speaks at once; on the screen a notification has no size and draws
// nothing, since the list and the chart show the same. It stands in for
// QAccessibleAnnouncementEvent, which Qt has only from 6.8 on. From Qt 6.8 on, a plain message
// goes as that event instead (see Voice).
//
// A screen reader reads a notification's text when it comes to the notification's appearance,
// which may be after the next message has come: the messages take turns in a few notifications,
// each keeping its text until its turn comes again, so that each is read as it was said.
class Announcer final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Announcer)

public:
    enum class Voice {
        // Said as a notification: Orca names it so ("notification Disimpan: …").
        Notification,
        // Said as it is: the result of what the user is doing, the item a typed letter
        // completed. The notifications sit in a status bar of no size, whose messages Orca 43
        // says without naming them, and which is no part of the window to review. Orca 48
        // names them too; from Qt 6.8 on the message goes as an announcement
        // (QAccessibleAnnouncementEvent), which Orca 48 says as it is and Orca 43 does not hear.
        Plain,
    };

    // The notifications in which the messages take turns.
    static constexpr int kVoices = 8;

    explicit Announcer(QWidget *window, Voice voice = Voice::Notification);

    // Whether a plain message goes as an announcement event, which only a screen reader that
    // takes such events hears (Orca 48, not Orca 43): true from Qt 6.8 on.
    static constexpr bool kPlainIsAnnouncementEvent = QT_VERSION >= QT_VERSION_CHECK(6, 8, 0);
    // Whether the notifications, too, sit in the status bar that is no part of the window to
    // review: from Qt 6.8 on, where Orca 48 reviews a shown object of no size as if on the
    // screen, and would read every message still held as the window's first line. Orca 48 names
    // them as notifications there all the same; Orca 43 (Qt 6.4) would not.
    static constexpr bool kNotificationsOutOfReview = QT_VERSION >= QT_VERSION_CHECK(6, 8, 0);
    // Whether a change of a control's accessible description reaches a screen reader with its
    // text, which Orca says for the control with the focus: from Qt 6.8 on (Qt 6.4 tells of
    // the change without the text, and Orca has nothing to say of it).
    static constexpr bool kDescriptionChangeIsTold = QT_VERSION >= QT_VERSION_CHECK(6, 8, 0);

    // Shows the message to assistive technology; the same message again is announced again.
    void announce(const QString &message);
    // The message announced last, empty before the first.
    QString message() const { return m_message; }
    // The notification that shows the last message, null before the first.
    QWidget *lastVoice() const { return m_voices.value(m_last); }

    // "HONDA, MARET, 12": an entry named as the list shows it; the first of several, followed
    // by an ellipsis, "HONDA, MARET, 12, …".
    static QString entriesNamed(const sales::SalesEntry &first, std::size_t entries);
    // "Disimpan: HONDA, MARET, 12"
    static QString saved(const sales::SalesEntry &entry);
    // "Grafik Total Jumlah Penjualan: MARET 12", as the chart describes itself: the total
    // written out in the Indonesian way ("1.000.000.000").
    static QString charted(const QString &month, qint64 total);
    // "Daftar Penjualan dikosongkan"
    static QString emptied();
    // "Diurungkan: Simpan HONDA, MARET, 12", for the step's own text.
    static QString undone(const QString &step);
    // "Diulangi: Reset"
    static QString redone(const QString &step);
    // What the list's grid did: "3 baris disalin", "Semua sel dipilih", "2 baris dipilih",
    // "2 entri dihapus: YAMAHA, APRIL, 2, …", "2 entri dipotong: YAMAHA, APRIL, 2, …",
    // "3 entri ditempel".
    static QString copied(qsizetype rows);
    static QString allSelected();
    static QString rowsSelected(qsizetype rows);
    static QString removed(std::size_t entries, const sales::SalesEntry &first);
    static QString cut(std::size_t entries, const sales::SalesEntry &first);
    static QString pasted(std::size_t entries);

private:
    QWidget *m_window;
    Voice m_voice;
    QWidget *m_room = nullptr; // where the notifications are: the window, or the status bar
    QList<QWidget *> m_voices; // made as they are first needed
    qsizetype m_last = -1;
    QString m_message;
};
