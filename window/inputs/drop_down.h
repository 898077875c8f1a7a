// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QComboBox>
#include <QLineEdit>

#include <utility>

class OneLineField;
class QAbstractItemView;

// An editable drop-down whose selected item is the item its field shows.
//
// A character typed at the end of the text completes it inline with the first item that
// begins with the text, ignoring case, the added part selected ("ja" shows "jaNUARI" with
// "JANUARI" selected). After any other edit (a deletion, a paste, a character typed in the
// middle) the text stays as it stands, and the item it names whole, ignoring case, is
// selected. When no item matches, none is selected (-1). While the field shows the
// placeholder item, a character typed anywhere replaces it. The lists are fixed: nothing typed
// is ever added to them, and a pasted line break or tab becomes a blank. The typing is undone
// as in any field; a pick from the list or by the arrow keys, like the program's setting, is
// no typing. changed() is raised for every pick from the list and every edit of the text by
// the user, never when the program sets the selected index and never when the focus leaves.
//
// To assistive technology the drop-down is one control that has the focus: named by its label,
// its value the selected item's own text (the typed text when none is selected), its edit
// field a child that speaks for it and never claims the focus of its own.
class DropDown final : public QComboBox {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DropDown)

public:
    explicit DropDown(QWidget *parent = nullptr);

    // The selected item, -1 when none.
    int selectedIndex() const noexcept { return m_selectedIndex; }
    // Selects an item (or none, with -1) and shows its text, without raising changed().
    void setSelectedIndex(int index);

    // The text shown in the edit field.
    QString text() const;
    // The edit field.
    OneLineField *field() const;
    // The item a text names whole, ignoring case (after a completion, the item completed to);
    // -1 when none. It is the item the drop-down selects for that text.
    int itemNamedBy(const QString &text) const {
        return text.isEmpty() ? -1 : findText(text, Qt::MatchFixedString);
    }
    // What an entry takes from the drop-down: the selected item's own text, or the typed text
    // when no item is selected.
    QString chosenText() const;

    // Whether the field's selection is the drop-down's own, not the user's: the whole text the
    // focus selected on its way in, or the part a completion added, as long as nothing else has
    // changed the selection. That selection only makes the next typed character replace it; it
    // is not reported to assistive technology as a selection.
    bool selectionIsOwn() const {
        return m_ownSelection.first >= 0 && lineEdit()->hasSelectedText();
    }
    // Takes the field's selection for the drop-down's own when it is the whole text, as the focus
    // selects it: an undo of the typing that replaced that selection brings it back.
    void takeWholeSelectionAsOwn();

    void showPopup() override;
    void hidePopup() override;
    // The drop-down's list, built when first asked for. While closed it has no current item,
    // which assistive technology would report as focused; from Qt 6.8 on QComboBox gives the
    // list one, in step with its own, whether the list is open or not.
    QAbstractItemView *list() const;

    // Whether the change being raised is a pick from the open list, which closes back onto the
    // drop-down: a screen reader then announces the drop-down anew, its description with it.
    bool pickedFromTheList() const noexcept { return m_pickedFromTheList; }
    // Whether the change being raised is a character typed that left the item as it was ("a"
    // after "m" has completed MARET): the text changed, what it names did not.
    bool typedOnTheSameItem() const noexcept { return m_typedOnTheSameItem; }

signals:
    void changed();
    // A typed character made the text name another item, by completing it or by spelling it
    // whole: the item's own text. Raised before changed().
    void typedToItem(const QString &item);
    // An arrow key, Page Up or Down, Home, End or the wheel chose another item while the list
    // was closed: the item's text. Raised before changed().
    void steppedToItem(const QString &item);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Whether the field shows the placeholder item ("-Pilih-"), in any case, for the user to type
    // over: set so, not typed so.
    bool showsPlaceholder() const;
    // Adds the rest of the first item that begins with the text, selected.
    void complete();
    void pickCurrentItemOfList();
    void picked(int index);
    void edited();
    void selectItemOfText();
    // QComboBox's own current item follows the selected one only when QComboBox goes on from
    // it: for the arrow keys and the wheel.
    void syncCurrentItem();
    // While the list is closed: takes its current item away, and gives it the drop-down's
    // selected item as its selection, or none (Orca 48 reads a closed drop-down's value from
    // its list's selection, which Qt 6.8 keeps on QComboBox's own item, behind the typing).
    void keepClosedListOnSelectedItem() const;

    int m_selectedIndex = -1;
    bool m_inKeyPress = false;       // a key is being handled: its edit is followed once it is done
    bool m_editedByKey = false;      // the key being handled changed the text
    bool m_selectAllOnClick = false; // the focus came by a click into the field
    bool m_listJustClosed = false;   // the list has closed, for the event that closed it
    bool m_pickedFromTheList = false;
    bool m_typedOnTheSameItem = false;
    // Where the drop-down's own selection starts, and how long it is; -1 while it has none.
    std::pair<int, int> m_ownSelection{-1, 0};
    mutable QAbstractItemView *m_watchedList = nullptr; // the list whose current item is watched
};
