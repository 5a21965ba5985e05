#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Tarvola developers
# SPDX-License-Identifier: MIT
"""Writes assets/i18n/<locale>.json from the one table below, keys sorted, every key in all
three locales. Edit the table, run this script, commit both."""
import json
import pathlib

# key: (ru_RU, en_US, de_DE)
TEXTS = {
    "avatar.title": ("Фото", "Picture", "Bild"),
    "cards.game_long": ("Игры", "Contracts", "Spiele"),
    "cards.game_short": ("Игры", "Games", "Spiele"),
    "cards.misere_long": ("Мизеры", "Misères", "Misères"),
    "cards.misere_short": ("Мизер", "Misère", "Misère"),
    "cards.pass_long": ("Распасы", "All-pass rounds", "Ramsch-Runden"),
    "cards.pass_short": ("Распас", "All-pass", "Ramsch"),
    "cards.show": ("Показать", "Show", "Zeigen"),
    "comments.bad_long": ("Отрицательные", "Negative", "Negativ"),
    "comments.bad_short": ("Минус", "Bad", "Schlecht"),
    "comments.good_long": ("Положительные", "Positive", "Positiv"),
    "comments.good_short": ("Плюс", "Good", "Gut"),
    "comments.without_long": ("Без оценки", "Without rating", "Ohne Wertung"),
    "comments.without_short": ("Нейтр.", "Neutral", "Neutral"),
    "common.cancel": ("Отмена", "Cancel", "Abbrechen"),
    "common.loading": ("Загрузка…", "Loading…", "Wird geladen…"),
    "common.no": ("Нет", "No", "Nein"),
    "common.yes": ("Да", "Yes", "Ja"),
    "confirm.exit": ("Выйти из программы?", "Quit Tarvola?", "Tarvola beenden?"),
    "confirm.exit_yes": ("Выйти", "Quit", "Beenden"),
    "confirm.leave": ("Покинуть стол? Партия будет засчитана как брошенная.",
                      "Leave the table? The game will count as abandoned.",
                      "Den Tisch verlassen? Das Spiel zählt als abgebrochen."),
    "confirm.leave_yes": ("Покинуть", "Leave", "Verlassen"),
    "confirm.misere": ("Играть мизер? Вы не должны взять ни одной взятки.",
                       "Play misère? You must not take a single trick.",
                       "Misère spielen? Sie dürfen keinen einzigen Stich nehmen."),
    "confirm.misere2": ("Играть мизер без прикупа?", "Play misère without the talon?",
                        "Misère ohne Skat spielen?"),
    "confirm.misere_yes": ("Мизер", "Misère", "Misère"),
    "help.title": ("Помощь", "Help", "Hilfe"),
    "login.avatar": ("Фото игрока", "Player's picture", "Bild des Spielers"),
    "login.city": ("Город", "City", "Stadt"),
    "login.desc": ("Войдите, чтобы играть за живым столом и попасть в рейтинг.",
                   "Sign in to play at live tables and join the leaderboard.",
                   "Melden Sie sich an, um an echten Tischen zu spielen und in die Rangliste zu kommen."),
    "login.enter": ("Войти", "Sign in", "Anmelden"),
    "login.female": ("Женский", "Female", "Weiblich"),
    "login.first": ("Имя", "First name", "Vorname"),
    "login.gender": ("Пол", "Gender", "Geschlecht"),
    "login.male": ("Мужской", "Male", "Männlich"),
    "login.password": ("Пароль", "Password", "Passwort"),
    "login.play": ("Играть", "Play", "Spielen"),
    "login.register": ("Регистрация", "Register", "Registrieren"),
    "login.reload": ("Войти заново", "Sign in again", "Erneut anmelden"),
    "login.username": ("Имя пользователя", "User name", "Benutzername"),
    "main.bids": ("Заявки", "Bids", "Gebote"),
    "main.cards_left": ("Оставшиеся карты", "Cards left", "Übrige Karten"),
    "main.chat": ("Чат", "Chat", "Chat"),
    "main.chat_hint": ("Сообщение…", "Message…", "Nachricht…"),
    "main.connecting": ("Соединение…", "Connecting…", "Verbinde…"),
    "main.game": ("Игра", "Game", "Spiel"),
    "main.leave": ("Выйти из-за стола", "Leave the table", "Tisch verlassen"),
    "main.lobby": ("Лобби", "Lobby", "Lobby"),
    "main.score": ("Запись", "Score sheet", "Punkteliste"),
    "main.send": ("Отправить", "Send", "Senden"),
    "matches.completed": ("Доиграно", "Completed", "Beendet"),
    "matches.interrupted": ("Прервано", "Interrupted", "Unterbrochen"),
    "matches.quit": ("Брошено", "Abandoned", "Abgebrochen"),
    "matches.win": ("Выиграно", "Won", "Gewonnen"),
    "menu.daily": ("Партии дня", "Deals of the day", "Partien des Tages"),
    "menu.language": ("Язык", "Language", "Sprache"),
    "menu.play": ("Играть", "Play", "Spielen"),
    "menu.settings": ("Настройки", "Settings", "Einstellungen"),
    "menu.title": ("Тарвола", "Tarvola", "Tarvola"),
    "menu.weekly": ("Рейтинг недели", "Weekly leaderboard", "Wochenrangliste"),
    "money.leader": ("Лидер", "Leader", "Spitzenreiter"),
    "money.loss": ("Проигрыш", "Loss", "Verlust"),
    "money.win": ("Выигрыш", "Win", "Gewinn"),
    "navbar.actionbar": ("Панель действий", "Action bar", "Aktionsleiste"),
    "navbar.all": ("Все", "All", "Alle"),
    "navbar.back": ("Назад", "Back", "Zurück"),
    "navbar.full_long": ("Полные", "Full tables", "Volle Tische"),
    "navbar.full_short": ("Полн.", "Full", "Voll"),
    "navbar.tables": ("Столы", "Tables", "Tische"),
    "navbar.vacant_long": ("Свободные", "Open seats", "Freie Plätze"),
    "navbar.vacant_short": ("Своб.", "Open", "Frei"),
    "profile.cards": ("История карт", "Card history", "Kartenhistorie"),
    "profile.catch": ("Ловля мизеров", "Catching misères", "Misère-Fang"),
    "profile.comments": ("Отзывы", "Comments", "Kommentare"),
    "profile.game": ("Игры", "Contracts", "Spiele"),
    "profile.loading": ("Загрузка профиля…", "Loading the profile…", "Profil wird geladen…"),
    "profile.matches": ("Матчи", "Matches", "Partien"),
    "profile.misere": ("Мизеры", "Misères", "Misères"),
    "profile.money": ("Деньги", "Money", "Geld"),
    "profile.pass": ("Распасы", "All-pass rounds", "Ramsch-Runden"),
    "profile.rep": ("Репутация", "Reputation", "Ruf"),
    "settings.rate": ("Оценить приложение", "Rate the app", "App bewerten"),
    "settings.talon": ("Карты в центре стола выше", "Draw the middle cards higher",
                       "Karten in der Tischmitte höher zeigen"),
    "settings.title": ("Настройки", "Settings", "Einstellungen"),
    "settings.vibration": ("Вибрация при ходе", "Vibrate on my turn", "Vibrieren, wenn ich dran bin"),
}

LOCALES = ("ru_RU", "en_US", "de_DE")


def main():
    out = pathlib.Path(__file__).resolve().parents[2] / "assets" / "i18n"
    out.mkdir(parents=True, exist_ok=True)
    for i, locale in enumerate(LOCALES):
        table = {key: TEXTS[key][i] for key in sorted(TEXTS)}
        (out / f"{locale}.json").write_text(
            json.dumps(table, ensure_ascii=False, indent=1, sort_keys=True) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
