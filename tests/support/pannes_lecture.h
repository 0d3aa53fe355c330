// How a read of a screen goes wrong, for the tests where each read fails in turn: the server fails, one row
// of the list cannot be read, or no reply comes before the time-out. A test's _data() table crosses its
// reads with the three (lignes()), and its test takes the reply a read gets (reponse()). A read of one
// record, or one that must fail whole, is crossed with sansDonnees instead (lignesSansDonnees()): failed,
// refused, an unreadable body, no reply.
#pragma once

#include "base/literals.h"
#include "support/fake_server.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QTest>

#include <array>
#include <functional>

namespace PannesLecture {

enum class Panne
{
    Erreur,         // HTTP 500 with a page that is no JSON
    LigneIllisible, // the rows as the server holds them, and one that is no record
    SansReponse,    // no reply before the time-out
    Coupee,         // the connection ends with no reply at all, as one refused
    CorpsIllisible, // HTTP 200 with a body that is no JSON
};

inline constexpr std::array<Panne, 3> toutes{Panne::Erreur, Panne::LigneIllisible, Panne::SansReponse};

// The ways a read fails whatever it reads, a record or a list: failed, refused, unreadable, no reply.
inline constexpr std::array<Panne, 4> sansDonnees{Panne::Erreur, Panne::Coupee, Panne::CorpsIllisible,
                                                  Panne::SansReponse};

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
    case Panne::Coupee:
        return u"refused"_s;
    case Panne::CorpsIllisible:
        return u"unreadable body"_s;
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
    case Panne::Coupee:
        return FakeReply::drop();
    case Panne::CorpsIllisible:
        return FakeReply::json(QByteArray("{\"status\":\"success\",\"data\":["));
    }
    return FakeReply::html(500);
}

// One row of a _data() table per read and way of going wrong among pannes, named "<read>, <way>";
// ajouter adds the row's columns after its name.
template <typename Lecture, std::size_t N>
void lignesDe(const std::array<Panne, N> &pannes, const QList<Lecture> &lectures,
              const std::function<QString(const Lecture &)> &nomLecture,
              const std::function<void(QTestData &, const Lecture &, Panne)> &ajouter)
{
    for (const Lecture &lecture : lectures)
        for (const Panne panne : pannes) {
            const QString ligne = nomLecture(lecture) + QStringLiteral(", ") + nom(panne);
            ajouter(QTest::newRow(qPrintable(ligne)), lecture, panne);
        }
}

// The rows of the three ways of a list read (toutes).
template <typename Lecture>
void lignes(const QList<Lecture> &lectures, const std::function<QString(const Lecture &)> &nomLecture,
            const std::function<void(QTestData &, const Lecture &, Panne)> &ajouter)
{
    lignesDe(toutes, lectures, nomLecture, ajouter);
}

// The rows of the four ways of sansDonnees, for the reads of one record or of a list that fails whole.
template <typename Lecture>
void lignesSansDonnees(const QList<Lecture> &lectures,
                       const std::function<QString(const Lecture &)> &nomLecture,
                       const std::function<void(QTestData &, const Lecture &, Panne)> &ajouter)
{
    lignesDe(sansDonnees, lectures, nomLecture, ajouter);
}

// The column "panne" and one row per way of a list read (toutes), for a test of one read.
inline void pannesDUneLecture()
{
    QTest::addColumn<Panne>("panne");
    for (const Panne panne : toutes)
        QTest::newRow(qPrintable(nom(panne))) << panne;
}

// The columns "script" (QString) and "panne", and one row per script read and way of sansDonnees.
inline void scriptsSansDonnees(const QStringList &scripts)
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<Panne>("panne");
    lignesSansDonnees<QString>(
        scripts, [](const QString &script) { return script; },
        [](QTestData &row, const QString &script, Panne panne) { row << script << panne; });
}

} // namespace PannesLecture

Q_DECLARE_METATYPE(PannesLecture::Panne)
