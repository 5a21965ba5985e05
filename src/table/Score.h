// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "ScoreText.h"

#include <QColor>
#include <QFlags>
#include <QFont>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QWidget>

#include <array>
#include <optional>

class QTimer;

namespace tarvola::table {

class Money;

/**
 * The score sheet of the current game: the three players' areas with mountain, pool, the whists
 * written against each opponent and the money, and on top the price of the all-pass rounds so
 * far. The game screen owns it as a panel over or beside the table. It keeps no rules: every
 * figure is the last one the server sent in a seat record, and the sheet only shows it.
 */
class Score : public QWidget
{
    Q_OBJECT
public:
    static constexpr int MAX_POOL = 16;
    static constexpr int YOU = 0;
    static constexpr int LEFT = 1;
    static constexpr int RIGHT = 2;
    static constexpr int SEATS = 3;
    /** The price line lists no more rounds than this; later ones all cost 3 anyway. */
    static constexpr int MAX_SHOWN_ROUNDS = 100;

    /** The columns of a seat, as bits of the record's "changed": which one was written last. */
    enum Column : unsigned { MOUNT = 1, POOL = 2, WHIST1 = 4, WHIST2 = 8 };
    Q_DECLARE_FLAGS(Changed, Column)

    static const QString PRICE_PREFIX; // "Цена распасов: "
    static const QColor PLUS_COLOR;    // #006600
    static const QColor MINUS_COLOR;   // #CC0000
    static const QColor PRICE_COLOR;   // #0000CC
    static const QColor NAME_COLOR;    // #555555

    using Entries = std::optional<QList<double>>;

    /** What the sheet keeps of one seat record. */
    struct Seat
    {
        QString id;
        qint64 money = 0;
        Changed changed;
        Entries mount;
        Entries pool;
        Entries whist1;
        Entries whist2;

        bool operator==(const Seat &other) const = default;
        const Entries &column(Column c) const;
    };

    using Text = ScoreText;
    using Run = ScoreText::Run;
    using Runs = ScoreText::Runs;

    explicit Score(QWidget *parent = nullptr);
    ~Score() override;

    using QWidget::update;
    /**
     * Takes the "users" and "pass" of a table update: the all-pass count, and each record that
     * has "money" for its "pos" 0, 1 or 2. Schedules a refresh when anything shown changes.
     */
    void update(const QJsonArray &users, int pass);
    /** Stores one seat record; fields of the wrong type count as absent. */
    void updateUser(const QJsonObject &record, int pos);
    /** True when all three pools have more than one entry and each ends at MAX_POOL or above. */
    bool finished() const;
    /** Throws the three coin stacks anew; the game screen calls it each time it shows the sheet. */
    void shake();

    /** Brings the shown texts, fonts and coin stacks up to date with the stored records. */
    void refresh();
    bool refreshPending() const;

    const Seat &seat(int pos) const { return _seats.at(pos); }
    int rounds() const { return _rounds; }
    int fontSize() const { return _fontSize; }
    Money *money(int pos) const { return _parts.at(pos).money; }
    Text *moneyText(int pos) const { return _parts.at(pos).moneyText; }
    Text *columnText(int pos, Column c) const;
    /** The player's name at the edge of his part of the sheet (hidden while unknown). */
    Text *nameText(int pos) const { return _parts.at(size_t(pos)).name; }
    Text *priceText() const { return _price; }
    Text *centerText() const { return _center; }
    /** Every text of the sheet, in the order made. */
    const QList<Text *> &texts() const { return _texts; }

    /** The font size of every text for a sheet of this width. */
    static int fontSizeFor(int width);
    /** The entries joined by ".", the last one bold if asked. */
    static Runs columnRuns(const Entries &entries, bool boldLast);
    /** The price line for a count of all-pass rounds; none for 0. */
    static Runs priceRuns(int rounds);
    static QString moneyString(qint64 amount);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    /** The player tapped the sheet (the game screen hides it then). */
    void tapped();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    struct Parts
    {
        Money *money = nullptr;
        Text *moneyText = nullptr;
        Text *mount = nullptr;
        Text *pool = nullptr;
        Text *whist1 = nullptr;
        Text *whist2 = nullptr;
        Text *name = nullptr;
    };

    void scheduleRefresh();
    void placeParts();
    static void place(Text *text, qreal x, qreal y, qreal width);

    std::array<Seat, SEATS> _seats;
    std::array<Parts, SEATS> _parts;
    int _rounds = 0;
    int _fontSize = 0;
    Text *_price = nullptr;
    Text *_center = nullptr;
    QList<Text *> _texts;
    QTimer *_refreshTimer = nullptr;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Score::Changed)

} // namespace tarvola::table
