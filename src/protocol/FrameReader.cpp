// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "FrameReader.h"

#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtEndian>

#include <zlib.h>

namespace tarvola::protocol {

struct FrameReader::Zlib
{
    z_stream stream{};
    bool ready = false;

    Zlib() { ready = inflateInit(&stream) == Z_OK; }
    ~Zlib()
    {
        if (ready)
            inflateEnd(&stream);
    }
};

FrameReader::FrameReader() : _zlib(std::make_unique<Zlib>()) {}

FrameReader::~FrameReader() = default;

namespace {
// Typical messages inflate to a few kilobytes; one huge frame must not pin its buffer.
constexpr qsizetype KEEP_CAPACITY = 256 * 1024;

void giveBack(QByteArray &buffer)
{
    if (buffer.capacity() > KEEP_CAPACITY)
        buffer = QByteArray();
    else
        buffer.resize(0);
}
} // namespace

void FrameReader::reset()
{
    _pending = 0;
    giveBack(_payload);
    giveBack(_inflated);
    giveBack(_decoded);
}

bool FrameReader::inflate(const QByteArray &in, QByteArray &out)
{
    // A zlib stream starts with a header whose 16-bit value is a multiple of 31; checking it
    // first keeps plain JSON frames off the inflater.
    if (in.size() < 6 || !_zlib->ready)
        return false;
    const auto cmf = static_cast<unsigned char>(in.at(0));
    const auto flg = static_cast<unsigned char>(in.at(1));
    if ((cmf & 0x0F) != 8 || ((cmf << 8) | flg) % 31 != 0)
        return false;
    z_stream &z = _zlib->stream;
    if (inflateReset(&z) != Z_OK)
        return false;
    if (out.capacity() < in.size() * 4)
        out.reserve(in.size() * 4);
    out.resize(out.capacity());
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.constData()));
    z.avail_in = uInt(in.size());
    qsizetype produced = 0;
    for (;;) {
        z.next_out = reinterpret_cast<Bytef *>(out.data() + produced);
        z.avail_out = uInt(out.size() - produced);
        const int rc = ::inflate(&z, Z_NO_FLUSH);
        produced = out.size() - z.avail_out;
        if (rc == Z_STREAM_END)
            break;
        if (rc != Z_OK && rc != Z_BUF_ERROR)
            return false;
        if (z.avail_out == 0) {
            out.resize(out.size() * 2);
            continue;
        }
        // Input ran out before the stream's end: not a whole zlib stream.
        return false;
    }
    out.resize(produced);
    return true;
}

FrameReader::Status FrameReader::readAll(QIODevice &device, const Handler &handler)
{
    while (device.isOpen() && device.bytesAvailable() > 0) {
        if (_pending == 0) {
            if (device.bytesAvailable() < 2)
                return Status::Ok;
            uchar bytes[2];
            if (device.read(reinterpret_cast<char *>(bytes), 2) != 2)
                return Status::Error;
            const qint16 length = qFromBigEndian<qint16>(bytes);
            if (length <= 0)
                return Status::Error;
            _pending = length;
            continue;
        }
        if (device.bytesAvailable() < _pending)
            return Status::Ok;
        _payload.resize(_pending);
        if (device.read(_payload.data(), _pending) != _pending)
            return Status::Error;
        _pending = 0;

        const QByteArray *text = &_payload;
        if (inflate(_payload, _inflated))
            text = &_inflated;
        qsizetype skip = 0;
        if (text->startsWith("\xEF\xBB\xBF"))
            skip = 3;
        QByteArray utf8 = QByteArray::fromRawData(text->constData() + skip, text->size() - skip);
        // Bytes that are not UTF-8 (a line cut inside a letter) become U+FFFD before parsing,
        // as Qt's parser refuses them inside a text.
        if (!utf8.isValidUtf8()) {
            _decoded = QString::fromUtf8(utf8).toUtf8();
            utf8 = QByteArray::fromRawData(_decoded.constData(), _decoded.size());
        }
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(utf8, &error);
        const bool ok = error.error == QJsonParseError::NoError || isJsonScalar(utf8);
        if (ok && doc.isObject())
            handler(doc.object());
        giveBack(_inflated);
        giveBack(_decoded);
        if (!ok)
            return Status::Error;
    }
    return Status::Ok;
}

bool FrameReader::isJsonScalar(const QByteArray &text)
{
    // Qt's parser takes only an object or an array at the top; a lone text, number, true,
    // false or null is valid JSON all the same, and such a message is ignored, not an error.
    const QByteArray trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith('{') || trimmed.startsWith('['))
        return false;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson('[' + trimmed + ']', &error);
    return error.error == QJsonParseError::NoError && doc.array().size() == 1;
}

} // namespace tarvola::protocol
