// A PDF document read back from its bytes with Qt PDF, for showing, printing and checking it.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QPdfDocument>

// The buffer is declared before the document: the document reads from it and must go first.
struct PdfReader
{
    explicit PdfReader(const QByteArray &pdf);
    // Read in full, with at least one page.
    bool lisible() const;

    QByteArray bytes;
    QBuffer buffer;
    QPdfDocument document;
};
