// Guide titles: Base64 of UTF-8 text reads as that text in either alphabet; anything else is
// shown as sent.

#include "fuzz_support.h"

#include "screens/live_tv/guide_rules.h"

using namespace tavix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);

    // The input itself as a title: either shown as sent, or it was Base64 of what it shows.
    const QString title = QString::fromUtf8(input);
    const QString shown = decodeGuideText(title);
    if (shown != title) {
        const QByteArray standard = title.toLatin1().replace('-', '+').replace('_', '/');
        fuzz::check(QByteArray::fromBase64(standard) == shown.toUtf8(),
                    "a decoded title is the Base64 it was sent as", title);
    }

    // Text that is valid UTF-8, encoded, reads back unchanged in both alphabets.
    if (input.isValidUtf8()) {
        const QString text = QString::fromUtf8(input);
        const QString standard = QString::fromLatin1(input.toBase64());
        const QString url = QString::fromLatin1(input.toBase64(QByteArray::Base64UrlEncoding));
        fuzz::check(decodeGuideText(standard) == text, "standard Base64 reads back", standard);
        fuzz::check(decodeGuideText(url) == text, "URL-safe Base64 reads back", url);
    }
    return 0;
}
