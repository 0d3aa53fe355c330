// How a read of a screen goes wrong, for the tests where each read fails in turn: the server fails, one row
// of the list cannot be read, or no reply comes before the time-out. A test's _data() table crosses its
// reads with the three (lignes()), and its test takes the reply a read gets (reponse()).
#pragma once

#include "base/literals.h"
#include "support/fake_server.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QMetaType>
#include <QString>
#include <QTest>

#include <array>
#include <functional>

namespace PannesLecture {

enum class Panne
{
    Erreur,         // HTTP 500 with a page that is no JSON
    LigneIllisible, // the rows as the server holds them, and one that is no record
    SansReponse,    // no reply before the time-out
};

inline constexpr std::array<Panne, 3> toutes{Panne::Erreur, Panne::LigneIllisible, Panne::SansReponse};

inline QString nom(Panne panne)
{
    using namespace Qt::StringLiterals;
    switch (panne) {
    case Panne::Erreur:
        return u"500"_s;
    case Panne::LigneIllisible:
        return u"unreadable row"_s;
    case Panne::SansReponse:
        return u"no reply"_s;
    }
    return {};
}

// The rows given with one more that no record can be read from.
inline QJsonArray avecLigneIllisible(QJsonArray rows)
{
    using namespace Qt::StringLiterals;
    rows.append(u"ligne"_s);
    return rows;
}

// What a list read answered with rows gets when it goes wrong that way.
inline FakeReply reponse(Panne panne, const QJsonArray &rows)
{
    switch (panne) {
    case Panne::Erreur:
        return FakeReply::html(500);
    case Panne::LigneIllisible:
        return FakeReply::success(avecLigneIllisible(rows));
    case Panne::SansReponse:
        return FakeReply::timeOut();
    }
    return FakeReply::html(500);
}

// One row of a _data() table per read and way of going wrong, named "<read>, <way>"; ajouter adds the
// row's columns after its name.
template <typename Lecture>
void lignes(const QList<Lecture> &lectures, const std::function<QString(const Lecture &)> &nomLecture,
            const std::function<void(QTestData &, const Lecture &, Panne)> &ajouter)
{
    for (const Lecture &lecture : lectures)
        for (const Panne panne : toutes) {
            const QString ligne = nomLecture(lecture) + QStringLiteral(", ") + nom(panne);
            ajouter(QTest::newRow(qPrintable(ligne)), lecture, panne);
        }
}

} // namespace PannesLecture

Q_DECLARE_METATYPE(PannesLecture::Panne)
