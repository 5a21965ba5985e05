// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "TableStates.h"

#include "Shot.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace tarvola::screens {

namespace {
// Holds the server messages that put the game screen into its main states, written as JSON text
// and turned into objects by parse(). Single-message states are returned for the scene to send,
// while those that need several are sent here one after another, each waiting until the view has
// handled it. Player 0 is the signed-in one throughout, and the ids and names match Shot's player
// table, so names and pictures can be found.
QJsonObject parse(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}
} // namespace

void TableStates::lobby(Shot &shot)
{
    // The players go first, so that they are known when the games below refer to them by id.
    shot.send(parse(R"({"lobby":["DE1000042","VK7001","OK9002","DE1000104","MR5003","FB6004",
        "DE1000201","VK7010","OK9011"]})"));
    // The games hold from none to three players, so empty, partly filled and full tables are all
    // in the picture; 105 is the empty one.
    shot.send(parse(R"({"games":{
        "101":["VK7001","OK9002"],
        "102":["DE1000104","MR5003","FB6004"],
        "103":["DE1000201"],
        "104":["VK7010","OK9011","MR5003"],
        "105":[],
        "106":["FB6004","VK7001"],
        "107":["OK9011","DE1000104","VK7010"],
        "108":["MR5003"]}})"));
}

QJsonObject TableStates::bidding()
{
    // Only the own hand is listed card by card; the others give just a count. VK7001 has bid 6♠,
    // so the offered bids start at 6♣, and misère comes separately with its own label.
    return parse(R"({"users":[
        {"pos":0,"id":"DE1000042","hand":["7♠","9♠","Д♠","Т♠","8♦","К♦","10♣","В♣","9♥","Т♥"],
         "bid":"","act":30},
        {"pos":1,"id":"VK7001","ncards":10,"bid":"6♠"},
        {"pos":2,"id":"OK9002","ncards":10,"bid":"Пас"}],
        "ntable":2,
        "turn":{"event":"BID","args":["6♣","6♦","6♥","7♠","Пас"]},
        "aux":[{"event":"MISERE","label":"Мизер"}],
        "red5":"101"})");
}

void TableStates::play(Shot &shot)
{
    // The others hold 7 cards against 8 here because each has already put one on the table. Both
    // of those are diamonds, so the playable cards are the two diamonds in the hand, 8♦ and К♦.
    shot.send(parse(R"({"users":[
        {"pos":0,"id":"DE1000042","hand":["7♠","9♠","Д♠","Т♠","8♦","К♦","10♣","9♥"],
         "bid":"7♠","trix":"2","act":30},
        {"pos":1,"id":"VK7001","ncards":7,"bid":"Вист","trix":"1","card":"В♦"},
        {"pos":2,"id":"OK9002","ncards":7,"bid":"Пас","trix":"0","card":"10♦"}],
        "bid":"7♠",
        "turn":{"event":"PLAY","args":["8♦","К♦"]},
        "red5":"101"})"));
    shot.send(parse(R"({"chat":{"str":"Ну, держись!","name":"Борис","id":"VK7001","pos":1}})"));
}

QJsonObject TableStates::discarding()
{
    // The hand has twelve cards, ten dealt plus two from the talon, and the list of cards to
    // choose from repeats all twelve; a change to one needs the same change to the other.
    return parse(R"({"users":[
        {"pos":0,"id":"DE1000042",
         "hand":["7♠","9♠","Д♠","Т♠","8♦","К♦","10♣","В♣","Д♣","9♥","К♥","Т♥"],
         "bid":"7♠","act":30},
        {"pos":1,"id":"VK7001","ncards":10,"bid":"Пас"},
        {"pos":2,"id":"OK9002","ncards":10,"bid":"Пас"}],
        "bid":"7♠",
        "turn":{"event":"DISCARD",
                "args":["7♠","9♠","Д♠","Т♠","8♦","К♦","10♣","В♣","Д♣","9♥","К♥","Т♥"]},
        "red5":"101"})");
}

QJsonObject TableStates::openHands()
{
    // The three hands make 30 different cards of the 32-card deck; В♥ and Д♥ are left over as the
    // talon. Keep the cards distinct when editing. No turn is given, so nobody is asked to move.
    return parse(R"({"users":[
        {"pos":0,"id":"DE1000042","hand":["7♠","9♠","Д♠","Т♠","8♦","К♦","10♣","В♣","9♥","Т♥"],
         "bid":"Вист"},
        {"pos":1,"id":"VK7001","hand":["8♠","10♠","7♦","9♦","10♦","Д♦","7♣","8♣","Д♣","К♥"],
         "bid":"Мизер","trix":"[0]"},
        {"pos":2,"id":"OK9002","hand":["В♠","К♠","В♦","Т♦","9♣","К♣","Т♣","7♥","8♥","10♥"],
         "bid":"Вист"}],
        "bid":"Мизер",
        "red5":"101"})");
}

QJsonObject TableStates::scored()
{
    // Each score list starts at 0 and only rises, like the running totals written on a score
    // sheet. The lists differ in length, from two to four entries, so uneven columns are drawn
    // too.
    return parse(R"({"users":[
        {"pos":0,"id":"DE1000042","hand":["7♠","9♠","Д♠","Т♠","8♦","К♦","10♣","В♣","9♥","Т♥"],
         "money":245,"changed":2,"mount":[0,4],"pool":[0,4,10,12],"whist1":[0,8,12],
         "whist2":[0,16,28,34]},
        {"pos":1,"id":"VK7001","ncards":10,"money":-25,"changed":5,"mount":[0,6,10,16],
         "pool":[0,2,6],"whist1":[0,4,14],"whist2":[0,12]},
        {"pos":2,"id":"OK9002","ncards":10,"money":1380,"changed":8,"mount":[0,2],
         "pool":[0,10,14],"whist1":[0,6,20,26],"whist2":[0,10,24]}],
        "pass":5,
        "red5":"101"})");
}

void TableStates::chat(Shot &shot)
{
    // Seats the three players first; the lines that follow use the same ids and positions, and one
    // of them is the signed-in player's own.
    shot.send(bidding());
    shot.send(parse(R"({"chat":{"str":"Всем привет!","name":"Борис","id":"VK7001","pos":1}})"));
    shot.send(parse(R"({"chat":{"str":"Добрый вечер. Играем до двадцати?","name":"Вера",
        "id":"OK9002","pos":2}})"));
    shot.send(parse(R"({"chat":{"str":"Да, пуля двадцать, как всегда","name":"Анна",
        "id":"DE1000042","pos":0}})"));
    shot.send(parse(R"({"chat":{"str":"Ку-ку!","name":"Борис","id":"VK7001","pos":1}})"));
}

} // namespace tarvola::screens
