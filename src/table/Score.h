// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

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

    using Entries = std::optional<QList<double>>;

    /** What the sheet keeps of one seat record. */
    struct Seat
    {
        qint64 money = 0;
        Changed changed;
        Entries mount;
        Entries pool;
        Entries whist1;
        Entries whist2;

        bool operator==(const Seat &other) const = default;
        const Entries &column(Column c) const;
    };

    /** A piece of a shown text, plain or bold. */
    struct Run
    {
        QString text;
        bool bold = false;

        bool operator==(const Run &other) const = default;
    };
    using Runs = QList<Run>;

    /**
     * One read-only text of the sheet, centred in its box. It lays out and paints its runs
     * itself: a column breaks only after its dots, and the sheet refreshes many texts per table
     * update, which a rich-text label would make a hundred times dearer.
     */
    class Text : public QWidget
    {
    public:
        explicit Text(QWidget *parent, bool wrap);

        void setRuns(const Runs &runs);
        const Runs &runs() const { return _runs; }
        /** The text as the player reads it, without the bold. */
        QString plainText() const;
        QStringList boldParts() const;
        /** The lines as painted at the text's present width. */
        QStringList shownLines() const;
        void setColor(const QColor &color);
        QColor color() const { return _color; }
        /** Sets the plain face; bold runs take the bold face of the same size. */
        void setTextFont(const QFont &plain, const QFont &bold);
        const QFont &plainFont() const { return _plain; }
        /** A pale outline under the letters, for a text that may lie over coins. */
        void setHalo(bool halo) { _halo = halo; }
        bool wraps() const { return _wrap; }

        bool hasHeightForWidth() const override { return _wrap; }
        int heightForWidth(int width) const override;
        QSize sizeHint() const override;

    protected:
        void paintEvent(QPaintEvent *event) override;
        void resizeEvent(QResizeEvent *event) override;

    private:
        struct Piece
        {
            QString text;
            bool bold = false;
            qreal width = 0;
        };
        using Line = QList<Piece>;

        QList<Line> wrap(qreal width) const;
        QList<Line> lines(qreal width) const;
        /** Room kept free on either side of a wrapping text, so it never touches a line. */
        qreal margin() const;
        qreal lineWidth(const Line &line) const;
        qreal lineHeight() const;
        void changed();

        Runs _runs;
        QList<Piece> _pieces;
        QFont _plain;
        QFont _bold;
        QColor _color = Qt::black;
        bool _wrap = true;
        bool _halo = false;
        mutable int _laidOutWidth = -1;
        mutable QList<Line> _lines;
    };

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
