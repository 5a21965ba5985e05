// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT

// Arbitrary bytes, cut into arbitrary pieces, through the frame reader and the game screen's
// routing. Built with libFuzzer when TARVOLA_FUZZ is on; otherwise a replay of the committed
// corpus runs under CTest.
#include "app/Deployment.h"
#include "protocol/FrameReader.h"
#include "views/Main.h"

#include <QApplication>
#include <QBuffer>

#include <cstddef>
#include <cstdint>

namespace {
tarvola::views::Main *screen()
{
    static int argc = 1;
    static char name[] = "fuzz_frames";
    static char *argv[] = {name, nullptr};
    static QApplication *app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    Q_UNUSED(app);
    static auto *main = new tarvola::views::Main;
    return main;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    tarvola::views::Main *main = screen();
    tarvola::protocol::FrameReader reader;
    QByteArray bytes;
    QBuffer device(&bytes);
    device.open(QIODevice::ReadWrite);
    // The first byte chooses the piece size, so the fuzzer explores every split.
    const size_t piece = size > 0 ? (data[0] % 64) + 1 : 1;
    for (size_t at = size > 0 ? 1 : 0; at < size; at += piece) {
        const qint64 pos = device.pos();
        device.seek(bytes.size());
        device.write(reinterpret_cast<const char *>(data + at), qint64(std::min(piece, size - at)));
        device.seek(pos);
        const auto status =
            reader.readAll(device, [main](const QJsonObject &m) { main->update(m); });
        if (status == tarvola::protocol::FrameReader::Status::Error)
            break;
    }
    return 0;
}

#include "FuzzReplay.h"
