// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHeaderView>

// The sales grid's header row, its cells fixed cells like the brand column's (see
// GridHeaderStyle). As a cell does, a section too narrow for its text shows it cut short with
// an ellipsis, and the whole text is its tool tip.
class GridHeader final : public QHeaderView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GridHeader)

public:
    explicit GridHeader(QWidget *parent);

protected:
    bool viewportEvent(QEvent *event) override;

private:
    bool isCutShort(int section, QString *text) const;
};
