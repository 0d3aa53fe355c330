// A generated PDF document read back for a test: page count, page sizes, the text of each page with
// every kind of space made plain, and pictures of its pages for a look.
#pragma once

#include "base/literals.h"
#include "pdf/pdf_reader.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>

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
