// A generated PDF document read back for a test: page count, page sizes, the text of each page with
// every kind of space made plain, and pictures of its pages for a look.
#pragma once

#include "base/literals.h"
#include "pdf/pdf_reader.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPdfSelection>
#include <QPolygonF>
#include <QString>
#include <QStringList>

#include <algorithm>

class PdfReadBack
{
public:
    explicit PdfReadBack(const QByteArray &pdf)
        : _lecture(pdf)
    {}

    bool readable() const { return _lecture.lisible(); }
    int pageCount() const { return _lecture.document.pageCount(); }
    // Whole points: 595 × 842 for A4, 420 × 595 for A5.
    QSize pageSize(int page = 0) const { return _lecture.document.pagePointSize(page).toSize(); }
    QPdfDocument &document() { return _lecture.document; }

    // The page's text with every run of white space (line ends, group separators, no-break spaces)
    // made one plain space: the reader gives double spaces as one anyway.
    QString text(int page = 0) const { return plain(_lecture.document.getAllText(page).text()); }
    QString allText() const
    {
        QString texte;
        for (int page = 0; page < pageCount(); ++page)
            texte += text(page) + u'\n';
        return texte;
    }

    // Where the page's text stands, in points from the page's top left corner: one rectangle per run of
    // text as the reader groups it (a word, or a line of words set together).
    QList<QRectF> textRuns(int page) const
    {
        QList<QRectF> runs;
        for (const QPolygonF &polygon : _lecture.document.getAllText(page).bounds())
            runs.append(polygon.boundingRect());
        return runs;
    }
    // The text a selection across the middle of a run gives.
    QString textIn(int page, const QRectF &run) const
    {
        const qreal y = run.center().y();
        return plain(
            _lecture.document.getSelection(page, QPointF(run.left() + 0.1, y), QPointF(run.right() - 0.1, y))
                .text());
    }
    // The first place where two runs of text stand over each other, or a run leaves the page's inside
    // (the margin given): a description of the fault, empty when there is none.
    QString layoutFault(qreal margin) const
    {
        const auto ou = [this](int page, const QRectF &r) {
            return u"\"%1\" (%2, %3)"_s.arg(textIn(page, r)).arg(r.x()).arg(r.y());
        };
        for (int page = 0; page < pageCount(); ++page) {
            const QRectF inside = QRectF(QPointF(0, 0), _lecture.document.pagePointSize(page))
                                      .adjusted(margin - 0.5, margin - 0.5, -margin + 0.5, -margin + 0.5);
            const QList<QRectF> runs = textRuns(page);
            for (qsizetype i = 0; i < runs.size(); ++i) {
                if (!inside.contains(runs[i]))
                    return u"page %1: %2 outside the page's inside"_s.arg(page + 1).arg(ou(page, runs[i]));
                for (qsizetype j = i + 1; j < runs.size(); ++j) {
                    // Neighbouring letters kerned into each other ("AY", "FA") share a sliver; text
                    // printed over text shares a good part of the smaller run both ways.
                    const QRectF &a = runs[i], &b = runs[j];
                    const QRectF common = a.intersected(b);
                    if (common.width() > 0.4 * std::min(a.width(), b.width()) &&
                        common.height() > 0.4 * std::min(a.height(), b.height()))
                        return u"page %1: %2 over %3"_s.arg(page + 1).arg(ou(page, a), ou(page, b));
                }
            }
        }
        return {};
    }

    // Saves each page as /tmp/bivora-shots/<name>-<n>.png at 2 pixels per point.
    void shoot(const QString &name) const
    {
        const QString folder = u"/tmp/bivora-shots"_s;
        QDir().mkpath(folder);
        for (int page = 0; page < pageCount(); ++page) {
            const QSize size = (_lecture.document.pagePointSize(page) * 2).toSize();
            QImage paper(size, QImage::Format_RGB32); // white paper under the page's transparent ground
            paper.fill(Qt::white);
            QPainter(&paper).drawImage(0, 0, _lecture.document.render(page, size));
            paper.save(u"%1/%2-%3.png"_s.arg(folder, name).arg(page + 1));
        }
    }

    // A text as text() gives it: compare what a test expects through it.
    static QString plain(QString text)
    {
        text.replace(QChar(0x202F), u' ').replace(QChar(0x00A0), u' ');
        return text.simplified();
    }
    bool contains(const QString &expected, int page = 0) const
    {
        return text(page).contains(plain(expected));
    }

    // The texts stand in this order in the text (warns of the first one missing).
    static bool inOrder(const QString &text, const QStringList &expected)
    {
        qsizetype from = 0;
        for (const QString &item : expected) {
            const QString wanted = plain(item);
            from = text.indexOf(wanted, from);
            if (from < 0) {
                qWarning("missing or out of order: %s", qPrintable(item));
                return false;
            }
            from += wanted.size();
        }
        return true;
    }

private:
    mutable PdfReader _lecture; // Qt PDF reads text and renders through non-const calls
};
