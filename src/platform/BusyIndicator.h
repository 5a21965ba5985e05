// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

class QTimer;

namespace tarvola::platform {

/** A spinning arc shown while something loads; hidden and idle when stopped. */
class BusyIndicator : public QWidget
{
    Q_OBJECT
public:
    explicit BusyIndicator(QWidget *parent = nullptr);

    void start();
    void stop();
    bool isRunning() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTimer *_timer = nullptr;
    int _angle = 0;
};

} // namespace tarvola::platform
