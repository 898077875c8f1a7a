// SPDX-License-Identifier: GPL-3.0-or-later
#include "group_box_style.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionGroupBox>
#include <qdrawutil.h>

namespace {

// Where the caption starts, from the box's left edge.
constexpr int kCaptionIndent = 8;
// Blank space either side of the caption, where the frame line is broken for it.
constexpr int kCaptionPadding = 2;

// Only plain group boxes are drawn here; a checkable one keeps the platform's look.
const QStyleOptionGroupBox *plainGroupBox(QStyle::ComplexControl control,
                                          const QStyleOptionComplex *option) {
    // A null result makes both overrides hand the call to QProxyStyle unchanged. The cast itself
    // gives null for an option of another type, so the test of the sub-controls must come after
    // the test for null.
    const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
    if (control != QStyle::CC_GroupBox || !box || (box->subControls & QStyle::SC_GroupBoxCheckBox))
        return nullptr;
    return box;
}

} // namespace

// The base is made from the style's name because QProxyStyle takes ownership of a style passed by
// pointer, which would take the application's own from it.
GroupBoxStyle::GroupBoxStyle()
    : QProxyStyle(QApplication::style()->name()) {}

GroupBoxStyle *GroupBoxStyle::instance() {
    // The application deletes the style as its child; the QPointer then turns null, so a later
    // call makes a new style instead of returning a dangling pointer.
    static QPointer<GroupBoxStyle> style;
    if (!style) {
        style = new GroupBoxStyle;
        style->setParent(qApp);
    }
    return style;
}

QRect GroupBoxStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                                    SubControl subControl, const QWidget *widget) const {
    const QStyleOptionGroupBox *box = plainGroupBox(control, option);
    if (!box)
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    const int lineHeight = box->fontMetrics.height();
    // With a line height of 16 the frame starts 8 pixels down, at the middle of a caption that
    // fills the first 16 rows.
    const QRect frame = box->rect.adjusted(0, lineHeight / 2, 0, 0);
    switch (subControl) {
    case SC_GroupBoxFrame:
        return frame;
    case SC_GroupBoxContents:
        return box->rect.adjusted(2, lineHeight, -2, -2);
    case SC_GroupBoxLabel: {
        if (box->text.isEmpty())
            return {};
        // A text 60 wide asks for 64 pixels, but a box 50 wide allows only 50 - 16 = 34. In a box
        // of 16 or less the label comes out empty.
        const int width = box->fontMetrics.horizontalAdvance(box->text) + 2 * kCaptionPadding;
        const QRect label(box->rect.left() + kCaptionIndent, box->rect.top(),
                          std::min(width, box->rect.width() - 2 * kCaptionIndent), lineHeight);
        // Mirrors the label for right-to-left layouts: in a box 100 wide, a label 40 wide at 8
        // moves to 52.
        return visualRect(box->direction, box->rect, label);
    }
    default:
        return {};
    }
}

void GroupBoxStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                       QPainter *painter, const QWidget *widget) const {
    const QStyleOptionGroupBox *box = plainGroupBox(control, option);
    if (!box) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const QRect label = subControlRect(control, box, SC_GroupBoxLabel, widget);
    if (box->subControls & SC_GroupBoxFrame) {
        // The clip must be undone before the caption is drawn, since it shuts out the very area
        // the caption goes in. An empty label takes nothing from the clip, and the frame's top
        // line stays whole.
        painter->save();
        // The frame line stops either side of the caption.
        painter->setClipRegion(QRegion(box->rect).subtracted(label));
        qDrawShadeRect(painter, subControlRect(control, box, SC_GroupBoxFrame, widget),
                       box->palette, true, 1, 0);
        painter->restore();
    }
    if ((box->subControls & SC_GroupBoxLabel) && !label.isEmpty()) {
        drawItemText(painter, label, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextShowMnemonic,
                     box->palette, box->state & State_Enabled, box->text, QPalette::WindowText);
    }
}
