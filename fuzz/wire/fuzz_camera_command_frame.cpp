// Any text as a stored hexadecimal command, and any first line as the camera address.
#include "view_models/base_station/CameraCommandFrame.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<QByteArray> bytes = CameraCommandFrame::hexToBytes(text);
    // Two digits make one byte: an accepted text of 6 characters must give 3 bytes, so a skipped
    // character or a dropped odd digit aborts.
    if (bytes && bytes->size() * 2 != text.size())
        std::abort();

    // "cam\n8101" gives the address "cam" and the command "8101"; without a line break the address
    // is empty and the whole input is the command.
    const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'));
    const QString address = lineEnd < 0 ? QString() : text.left(lineEnd);
    const QStringView command = lineEnd < 0 ? QStringView(text) : QStringView(text).mid(lineEnd + 1);
    const std::optional<QByteArray> frame = CameraCommandFrame::buildFromHex(address, command);
    if (frame && (!frame->startsWith("#NET[F2,I" + address.toLatin1() + ",P1259,T2,") || !frame->endsWith("];")))
        std::abort();
    return 0;
}
