// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace tarvola::platform {

class Navigator;

/**
 * A screen of the navigator. It exists only while it is the top screen: the navigator makes it
 * from its factory with its data object, activates it, and deactivates and destroys it when it
 * is covered or popped. A screen does its work between activate() and deactivate().
 */
class Screen : public QWidget
{
    Q_OBJECT
public:
    explicit Screen(QWidget *parent = nullptr);

    virtual void activate() {}
    virtual void deactivate() {}

    /** The data object kept while the screen is covered and handed back when it is rebuilt. */
    virtual QVariant data() const { return _data; }
    virtual void setData(const QVariant &data) { _data = data; }

    QString title() const { return _title; }
    QColor titleColor() const { return _titleColor; }
    /** A spoken form, when given, is what a screen reader says for the title instead. */
    void setTitle(const QString &title, const QColor &color = QColor(),
                  const QString &spoken = QString());
    QString spokenTitle() const { return _spokenTitle.isEmpty() ? _title : _spokenTitle; }

    /** Whether the navigator shows its action bar over this screen. */
    virtual bool hasActionBar() const { return true; }
    /** Every screen is in portrait exactly when it is taller than wide; a square is landscape. */
    bool isPortrait() const { return height() > width(); }
    /** The widget for the navigation area; nullptr gives the back button when not the root. */
    virtual QWidget *navigationContent() { return nullptr; }
    /** A widget shown in place of the title (a search box), owned by the screen; or nullptr. */
    virtual QWidget *titleContent() { return nullptr; }
    /** The widgets of the action area, owned by the screen. */
    virtual QList<QWidget *> actionContent() { return {}; }

    /** The back key; returns true when the screen took it (the default pops the screen). */
    virtual bool handleBackKey() { return false; }
    /** The menu key; returns true when the screen took it. */
    virtual bool handleMenuKey() { return false; }

    Navigator *navigator() const;

Q_SIGNALS:
    void titleChanged();
    void actionContentChanged();

private:
    friend class Navigator;
    QPointer<Navigator> _navigator;
    QVariant _data;
    QString _title;
    QString _spokenTitle;
    QColor _titleColor;
};

} // namespace tarvola::platform
