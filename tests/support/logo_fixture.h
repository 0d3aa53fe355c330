// A small picture standing for a hotel's logo, as bytes and as the fake server's reply.
#pragma once

#include "support/fake_server.h"

#include <QBuffer>
#include <QColor>
#include <QImage>

inline QByteArray logoPng(QSize size = {120, 60})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0x1A6EA8));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

inline FakeReply pictureReply(const QByteArray &bytes, int status = 200)
{
    FakeReply reply;
    reply.status = status;
    reply.body = bytes;
    reply.contentType = "image/png";
    return reply;
}
