// A PDF document read back from its bytes with Qt PDF.
#include "pdf/pdf_reader.h"

PdfReader::PdfReader(const QByteArray &pdf)
    : bytes(pdf)
    , buffer(&bytes)
{
    buffer.open(QIODevice::ReadOnly);
    // A buffer that holds the whole file is read at once: the status is final when load() returns.
    document.load(&buffer);
}

bool PdfReader::lisible() const
{
    return document.status() == QPdfDocument::Status::Ready && document.pageCount() > 0;
}
