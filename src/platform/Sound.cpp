// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Sound.h"

#include "app/ComfortOptions.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QSoundEffect>
#include <QUrl>

namespace tarvola::platform {

namespace {
struct Clips
{
    QHash<QString, QSoundEffect *> effects;
    QStringList log;
};

Clips &clips()
{
    static Clips c;
    return c;
}

QSoundEffect *effect(const QString &name)
{
    auto &all = clips().effects;
    auto it = all.find(name);
    if (it != all.end())
        return *it;
    QSoundEffect *e = nullptr;
    const QString path = QStringLiteral(":/sounds/") + name + QStringLiteral(".wav");
    if (QFile::exists(path) && QCoreApplication::instance()) {
        e = new QSoundEffect(QCoreApplication::instance());
        e->setSource(QUrl(QStringLiteral("qrc") + path));
        e->setVolume(0.8f);
    }
    all.insert(name, e);
    return e;
}
} // namespace

void Sound::play(const QString &name)
{
    // The player's switch silences the table; nothing is started, so nothing is recorded.
    if (!app::ComfortOptions::soundsOn())
        return;
    auto &log = clips().log;
    // Only the recent past matters to anyone reading the record.
    if (log.size() >= 256)
        log.removeFirst();
    log.append(name);
    if (QSoundEffect *e = effect(name))
        e->play();
}

void Sound::stopAll()
{
    for (QSoundEffect *e : std::as_const(clips().effects))
        if (e)
            e->stop();
}

QStringList Sound::log()
{
    return clips().log;
}

void Sound::clearLog()
{
    clips().log.clear();
}

} // namespace tarvola::platform
