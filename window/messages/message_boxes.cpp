// SPDX-License-Identifier: GPL-3.0-or-later
#include "message_boxes.h"

#include "announcer.h"
#include "entry_check.h"
#include "integer_rule.h"
#include "pasted_entries.h"
#include "spoken_blanks.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTextEdit>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// The widest a quoted text of the user's is shown in a box, so that the box stays on the screen.
constexpr int kWidestQuote = 320;

// The integer rule's message as the error display shows it, a sentence closed by a period.
QString notAnIntegerShown(QStringView quantity) {
    return sales::notAnIntegerMessage(quantity) + u'.';
}

// A quoted text too long for the box, or running over several lines, gives its middle way to
// an ellipsis. Only its ends are measured: the box must come at once, however long the text.
QString shortened(QStringView quoted, const QFontMetrics &metrics) {
    QString flat = sales::quotedField(quoted);
    const bool oneLine = !flat.contains(u'\n') && !flat.contains(u'\r');
    if (oneLine && metrics.horizontalAdvance(flat) <= kWidestQuote)
        return flat;
    flat.replace(u'\r', u' ').replace(u'\n', u' ');
    return metrics.elidedText(flat, Qt::ElideMiddle, kWidestQuote);
}

std::unique_ptr<QMessageBox> errorBox(QWidget *parent, const QString &title) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, title, QString(),
                                             QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    return box;
}

// The message as a screen reader reads it, the quoted text's blanks in words where speech would
// drop them ("'(1 spasi)' is not a valid integer value."), when it differs from what is shown.
void speakMessageAs(QMessageBox *box, const QString &spoken) {
    if (spoken == box->text())
        return;
    if (auto *label = box->findChild<QLabel *>(u"qt_msgbox_label"_s))
        label->setAccessibleName(spoken);
}

// The whole message as the box's details, behind Qt's button that shows and hides them. Return
// presses OK, the default, wherever the focus is: the details button would take it for itself
// once it had the focus, and Return would only show and hide the details. What the button did
// is told to a screen reader, which hears nothing of it otherwise.
void offerDetails(QMessageBox *box, const QString &whole) {
    box->setDetailedText(whole);
    box->setDefaultButton(QMessageBox::Ok);
    auto *details = box->findChild<QTextEdit *>();
    for (QAbstractButton *button : box->buttons()) {
        auto *toggle = qobject_cast<QPushButton *>(button);
        if (!toggle || box->buttonRole(button) != QMessageBox::ActionRole)
            continue;
        toggle->setAutoDefault(false);
        auto *told = new Announcer(box, Announcer::Voice::Plain);
        // Told once Qt has shown or hidden the details, for the same click.
        QObject::connect(
            toggle, &QPushButton::clicked, told,
            [told, details, whole, box] {
                const bool shown = details && details->isVisibleTo(box);
                told->announce(shown ? u"Rincian: "_s + whole : u"Rincian disembunyikan"_s);
            },
            Qt::QueuedConnection);
    }
}

void execMessageBox(QWidget *parent, const QString &title, const QString &message) {
    const std::unique_ptr<QMessageBox> box = errorBox(parent, title);
    box->setText(message);
    box->exec();
}

// The quantity is quoted as it fits the box; when it had to be shortened, the box offers the
// whole message as its details.
void execNotAnIntegerBox(QWidget *parent, const QString &title, const QString &quantity) {
    const std::unique_ptr<QMessageBox> box = errorBox(parent, title);
    const QString whole = notAnIntegerShown(quantity);
    const QString quoted = shortened(quantity, box->fontMetrics());
    const QString shown = notAnIntegerShown(quoted);
    box->setText(shown);
    speakMessageAs(box.get(), notAnIntegerShown(spokenBlanks(quoted)));
    if (shown != whole)
        offerDetails(box.get(), whole);
    box->exec();
}

// A box that tells why a paste wrote nothing.
std::unique_ptr<QMessageBox> pasteRefusalBox(QWidget *parent, const QString &why) {
    std::unique_ptr<QMessageBox> box = errorBox(parent, u"Error"_s);
    box->setText(why);
    box->setInformativeText(u"Tidak ada entri yang ditempel."_s);
    return box;
}

} // namespace

void showEntryRefusal(QWidget *parent, const sales::EntryRefusal &refusal) {
    if (refusal.reason == sales::EntryRefusal::Reason::NotAnInteger)
        execNotAnIntegerBox(parent, u"Error"_s, refusal.quantity);
    else
        execMessageBox(parent, u"Error"_s, refusal.message());
}

void showPasteRefusal(QWidget *parent, const sales::RefusedPaste &refused) {
    const std::unique_ptr<QMessageBox> box = pasteRefusalBox(parent, QString());
    QStringList whole;
    QStringList shown;
    QStringList spoken;
    for (const sales::PasteRefusal &refusal : refused.named) {
        whole.append(refusal.message());
        const QString quoted = shortened(refusal.field, box->fontMetrics());
        shown.append(refusal.messageQuoting(quoted));
        spoken.append(refusal.messageQuoting(spokenBlanks(quoted)));
    }
    const auto named = static_cast<qsizetype>(refused.named.size());
    if (refused.count > named) {
        const QString more = u"dan %1 baris lainnya."_s.arg(refused.count - named);
        whole.append(more);
        shown.append(more);
        spoken.append(more);
    }
    box->setText(shown.join(u'\n'));
    speakMessageAs(box.get(), spoken.join(u'\n'));
    if (shown != whole)
        offerDetails(box.get(), whole.join(u'\n'));
    box->exec();
}

void showPasteTooLarge(QWidget *parent) {
    pasteRefusalBox(parent, u"Teks terlalu besar untuk ditempel."_s)->exec();
}

void showPasteTransferBroken(QWidget *parent) {
    pasteRefusalBox(parent,
                    u"Isi papan klip tidak sampai: pemindahannya dari program lain terputus."_s)
        ->exec();
}

bool askToDiscardEntries(QWidget *parent, std::size_t entries) {
    QMessageBox box(QMessageBox::Question, u"Konfirmasi"_s,
                    u"Daftar berisi %1 entri. Tutup dan buang semuanya?"_s.arg(entries),
                    QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton *discard = box.addButton(u"&Tutup"_s, QMessageBox::DestructiveRole);
    QPushButton *keep = box.addButton(u"&Batal"_s, QMessageBox::RejectRole);
    box.setDefaultButton(keep);
    box.setEscapeButton(keep);
    box.exec();
    return box.clickedButton() == discard;
}
