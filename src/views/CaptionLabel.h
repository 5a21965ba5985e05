// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

namespace tarvola::views {

/**
 * A caption and its value on one line, told apart: the caption muted, the value in the label's
 * own font and colour. Its text (and accessible name) stays "caption value", as one line reads.
 * Owned by its screen, as any label.
 */
class CaptionLabel : public QLabel
{
    Q_OBJECT
public:
    explicit CaptionLabel(QWidget *parent = nullptr);

    /** Shows the caption alone when the value is null. */
    void setCaption(const QString &caption, const QString &value = QString());
    QString caption() const { return _caption; }
    QString value() const { return _value; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont captionFont() const;
    /** The caption on the first line and, when both do not fit in the width, the value below. */
    bool stacked(int width) const;

    QString _caption;
    QString _value;
};

} // namespace tarvola::views
