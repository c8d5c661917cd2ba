#include "core/json_reader.h"

#include "core/json_repair.h"
#include "core/panel_document.h"
#include "core/panel_records.h"

#include <QScopeGuard>

#include <simdjson.h>

#include <mutex>
#include <vector>

namespace tavix {

static_assert(JsonReader::padding == simdjson::SIMDJSON_PADDING);

namespace {

// Gives parser and document room for size bytes of text, advising huge pages for fresh memory.
// (The reader would grow them by itself, but then the memory is touched before it can be advised.)
void makeRoom(simdjson::dom::parser &parser, simdjson::dom::document &doc, std::size_t size)
{
    if (doc.capacity() < size && doc.allocate(size) == simdjson::SUCCESS) {
        adviseHugePages(doc.tape.get(), size * sizeof(uint64_t));
        adviseHugePages(doc.string_buf.get(), 5 * size / 3);
    }
    if (parser.capacity() < size && parser.allocate(size) == simdjson::SUCCESS &&
        parser.implementation)
        adviseHugePages(parser.implementation->structural_indexes.get(), size * sizeof(uint32_t));
}

// Counts only the room after the text: capacity() also counts room before it (left by removing
// from the front), which the reader must not run into.
bool hasPadding(const QByteArray &text)
{
    // data_ptr() only reads here; Qt 6.4 offers no const form of it.
    return const_cast<QByteArray &>(text).data_ptr().freeSpaceAtEnd() >= JsonReader::padding;
}

// Answers below this size are read into documents of their own: their memory is small and
// comes back warm from the heap anyway.
constexpr std::size_t smallAnswerBytes = 256 * 1024;
constexpr std::size_t spareDocuments = 2;

// The one-pass reader made on first use and dropped when it holds too much.
class KeptOnePass
{
public:
    OnePassReader &get()
    {
        if (!m_reader)
            m_reader = std::make_unique<OnePassReader>();
        return *m_reader;
    }
    std::size_t capacity() const { return m_reader ? m_reader->capacity() : 0; }
    std::size_t spareBytes() const { return m_reader ? m_reader->spareBytes() : 0; }
    void reset() { m_reader.reset(); }

private:
    std::unique_ptr<OnePassReader> m_reader;
};

} // namespace

struct JsonReader::State
{
    explicit State(std::size_t keep) : keepBytes(keep) {}

    const std::size_t keepBytes;

    std::mutex parserMutex;
    // The one pass reads what it can; the document parser, the repairs and the spare
    // documents serve what it refuses.
    KeptOnePass onePass;
    simdjson::dom::parser parser;

    std::mutex spareMutex;
    std::vector<std::unique_ptr<simdjson::dom::document>> documents;
    QByteArray buffer;

    // A document for an answer of size bytes: a spare one that holds it, else a new one.
    std::unique_ptr<simdjson::dom::document> document(std::size_t size)
    {
        if (size >= smallAnswerBytes) {
            std::lock_guard lock(spareMutex);
            auto best = documents.end();
            for (auto it = documents.begin(); it != documents.end(); ++it)
                if ((*it)->capacity() >= size &&
                    (best == documents.end() || (*it)->capacity() < (*best)->capacity()))
                    best = it;
            if (best != documents.end()) {
                auto doc = std::move(*best);
                documents.erase(best);
                return doc;
            }
        }
        return std::make_unique<simdjson::dom::document>();
    }

    void giveBack(std::unique_ptr<simdjson::dom::document> doc)
    {
        const std::size_t capacity = doc->capacity();
        if (capacity < smallAnswerBytes || capacity > keepBytes)
            return;
        std::lock_guard lock(spareMutex);
        if (documents.size() < spareDocuments) {
            documents.push_back(std::move(doc));
            return;
        }
        auto smallest = std::min_element(documents.begin(), documents.end(),
                                         [](const auto &a, const auto &b) {
                                             return a->capacity() < b->capacity();
                                         });
        if ((*smallest)->capacity() < capacity)
            *smallest = std::move(doc);
    }
};

namespace {

// The compact form of a parsed document, which then goes back to its reader, if that still
// exists, for the next answer.
PanelValue compacted(std::unique_ptr<simdjson::dom::document> doc, std::size_t textBytes,
                     const std::weak_ptr<JsonReader::State> &owner)
{
    auto giveBack = qScopeGuard([&] {
        if (auto state = owner.lock())
            state->giveBack(std::move(doc));
    });
    // The root entry tells where the tape ends: no document has more values than entries.
    const std::size_t tapeSlots =
        std::size_t(doc->tape[0] & simdjson::internal::JSON_VALUE_MASK) + 1;
    return PanelValue::root(compactDocument(doc->root(), textBytes, tapeSlots));
}

FormatError readerError(simdjson::error_code error)
{
    // Our own words: the reader's messages speak of its internals ("tape", "atoms").
    switch (error) {
    case simdjson::UTF8_ERROR:
        return FormatError(Errors::tr("The server's answer is not valid UTF-8 text."));
    case simdjson::DEPTH_ERROR:
        return FormatError(Errors::tr("The server's answer is nested too deeply to be read."));
    case simdjson::EMPTY:
        return FormatError(Errors::tr("The server's answer is empty."));
    case simdjson::CAPACITY:
    case simdjson::MEMALLOC:
        return tooLargeError();
    default:
        return FormatError(Errors::tr("The server's answer is not valid JSON."));
    }
}

// One parse with parser into doc; text is read in place when its buffer is padded.
simdjson::error_code parseInto(simdjson::dom::parser &parser, simdjson::dom::document &doc,
                               const QByteArray &text)
{
    simdjson::dom::element root;
    return parser
        .parse_into_document(doc, reinterpret_cast<const uint8_t *>(text.constData()),
                             std::size_t(text.size()), !hasPadding(text))
        .get(root);
}

PanelValue parseWith(simdjson::dom::parser &parser, std::unique_ptr<simdjson::dom::document> doc,
                     const QByteArray &text, const std::weak_ptr<JsonReader::State> &owner)
{
    makeRoom(parser, *doc, std::size_t(text.size()));
    auto error = parseInto(parser, *doc, text);
    // The errors of the values that are repaired; any other fault stays.
    if (error == simdjson::NUMBER_ERROR || error == simdjson::STRING_ERROR) {
        if (auto fixed = repairedJson(text.constData(), std::size_t(text.size()))) {
            error = parseInto(parser, *doc, *fixed);
            if (error == simdjson::SUCCESS)
                return compacted(std::move(doc), std::size_t(fixed->size()), owner);
        }
    }
    if (error != simdjson::SUCCESS)
        throw readerError(error);
    return compacted(std::move(doc), std::size_t(text.size()), owner);
}

// The one pass over text, in place when its buffer is padded; nothing when it is refused.
std::shared_ptr<const PanelDocument> readInOnePass(OnePassReader &reader, const QByteArray &text)
{
    const std::size_t size = std::size_t(text.size());
    if (hasPadding(text))
        return reader.read(text.constData(), size, size + JsonReader::padding);
    const simdjson::padded_string copy(text.constData(), size);
    return reader.read(copy.data(), size, size + JsonReader::padding);
}

} // namespace

JsonReader::JsonReader(std::size_t keepBytes) : m_state(std::make_shared<State>(keepBytes)) {}

JsonReader::~JsonReader() = default;

PanelValue JsonReader::parse(const QByteArray &utf8)
{
    const std::size_t size = std::size_t(utf8.size());
    std::unique_lock lock(m_state->parserMutex, std::defer_lock);
    // A small answer does not wait for a big one on another thread: its own parser is cheap.
    if (size < smallAnswerBytes && !lock.try_lock()) {
        OnePassReader own;
        if (auto doc = readInOnePass(own, utf8))
            return PanelValue::root(std::move(doc));
        simdjson::dom::parser parser;
        return parseWith(parser, m_state->document(size), utf8, m_state);
    }
    if (!lock.owns_lock())
        lock.lock();
    auto release = qScopeGuard([this] {
        if (m_state->onePass.capacity() > m_state->keepBytes)
            m_state->onePass.reset();
        if (m_state->parser.capacity() > m_state->keepBytes)
            m_state->parser = simdjson::dom::parser{};
    });
    if (auto doc = readInOnePass(m_state->onePass.get(), utf8))
        return PanelValue::root(std::move(doc));
    return parseWith(m_state->parser, m_state->document(size), utf8, m_state);
}

QByteArray JsonReader::takeBuffer(qsizetype size)
{
    QByteArray buffer;
    if (std::size_t(size) >= smallAnswerBytes) {
        std::lock_guard lock(m_state->spareMutex);
        if (m_state->buffer.capacity() >= size + padding)
            buffer = std::move(m_state->buffer);
    }
    buffer.resize(0); // keeps the memory
    if (buffer.capacity() < size + padding) {
        buffer.reserve(size + padding);
        adviseHugePages(buffer.constData(), std::size_t(buffer.capacity()));
    }
    return buffer;
}

void JsonReader::recycle(QByteArray &&buffer)
{
    if (buffer.isDetached() && std::size_t(buffer.capacity()) <= m_state->keepBytes + padding) {
        buffer.resize(0);
        std::lock_guard lock(m_state->spareMutex);
        if (buffer.capacity() > m_state->buffer.capacity())
            m_state->buffer = std::move(buffer);
    }
    buffer = QByteArray();
}

std::size_t JsonReader::keptBytes() const
{
    std::size_t kept = 0;
    {
        std::lock_guard lock(m_state->parserMutex);
        kept += m_state->parser.capacity() + m_state->onePass.capacity() +
                m_state->onePass.spareBytes();
    }
    std::lock_guard lock(m_state->spareMutex);
    for (const auto &doc : m_state->documents)
        kept += doc->capacity();
    return kept + std::size_t(m_state->buffer.capacity());
}

PanelValue parseJsonInOnePass(const QByteArray &utf8)
{
    OnePassReader onePass;
    if (auto doc = readInOnePass(onePass, utf8))
        return PanelValue::root(std::move(doc));
    return {};
}

PanelValue parseJsonByDocument(const QByteArray &utf8)
{
    simdjson::dom::parser parser;
    return parseWith(parser, std::make_unique<simdjson::dom::document>(), utf8, {});
}

PanelValue parseJson(const QByteArray &utf8)
{
    const PanelValue value = parseJsonInOnePass(utf8);
    return value.isMissing() ? parseJsonByDocument(utf8) : value;
}

} // namespace tavix
