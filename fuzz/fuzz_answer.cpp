// A panel answer as it arrives: content type and body decoded and parsed with the repairs. A
// reader kept across inputs (as a client keeps one) and a fresh one give the same values, and
// text read in place from a padded buffer gives what a copy gives. Whatever the one pass reads,
// it reads as the reader's document does.

#include "fuzz_support.h"

#include "services/xtream_api.h"

using namespace tavix;

namespace {

const char *const contentTypes[] = {
    "application/json",
    "application/json; charset=utf-8",
    "text/html; charset=UTF-8",
    "text/html",
    "application/json; charset=\"us-ascii\"",
    "text/plain; charset=iso-8859-1",
    "application/json;charset=windows-1252",
    "",
};

std::optional<QString> outcome(const QByteArray &type, const QByteArray &body, JsonReader *reader)
{
    try {
        const PanelValue value = reader ? decodeAnswer(type, body, *reader) : decodeAnswer(type, body);
        QString all;
        fuzz::walk(value, [&](const PanelValue &v) { all += v.textForm() + QLatin1Char('\n'); });
        return all;
    } catch (const FormatError &) {
        return std::nullopt;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    static JsonReader kept(1 << 20);
    const QByteArray type = contentTypes[data[0] % std::size(contentTypes)];
    const QByteArray body = fuzz::bytes(data + 1, size - 1);

    // The body in a buffer with the reader's padding, as the client receives it.
    QByteArray padded = kept.takeBuffer(body.size());
    padded.append(body);

    // The body at the end of a buffer whose spare room lies before it, not after it.
    constexpr qsizetype room = 256;
    QByteArray shifted(room + body.size(), ' ');
    std::copy(body.begin(), body.end(), shifted.begin() + room);
    shifted.remove(0, room);

    const auto fresh = outcome(type, body, nullptr);
    const auto inPlace = outcome(type, padded, &kept);
    const auto atEnd = outcome(type, shifted, &kept);
    kept.recycle(std::move(padded));
    const QString detail = QString::fromUtf8(body);
    fuzz::check(fresh.has_value() == inPlace.has_value() && (!fresh || *fresh == *inPlace),
                "a kept reader reads like a fresh one", detail);
    fuzz::check(fresh.has_value() == atEnd.has_value() && (!fresh || *fresh == *atEnd),
                "the buffer's layout does not matter", detail);
    const auto walked = [](const PanelValue &value) {
        QString all;
        fuzz::walk(value, [&](const PanelValue &v) { all += v.textForm() + QLatin1Char('\n'); });
        return all;
    };
    if (const PanelValue one = parseJsonInOnePass(body); !one.isMissing()) {
        std::optional<QString> byDocument;
        try {
            byDocument = walked(parseJsonByDocument(body));
        } catch (const FormatError &) {
        }
        fuzz::check(byDocument && *byDocument == walked(one),
                    "the one pass builds what the document path builds", detail);
    }
    return 0;
}
