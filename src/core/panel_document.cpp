#include "core/panel_document.h"

#include <simdjson.h>

#include <array>
#include <algorithm>
#include <charconv>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace tavix {

using simdjson::dom::element_type;

FormatError tooLargeError()
{
    return FormatError(Errors::tr("The server's answer is too large to be read."));
}

// First touch of fresh memory is what a cold catalogue costs most (about 3 ms per MB here, far
// more than the parse). Big buffers therefore ask for huge pages before they are first written:
// one fault per 2 MB instead of one per 4 KB. Only whole 2 MB stretches inside the buffer qualify;
// where the kernel offers no huge pages the advice is ignored.
void adviseHugePages(const void *data, std::size_t bytes)
{
    constexpr std::uintptr_t huge = 2u << 20;
    if (!data || bytes < 2 * huge)
        return;
    const auto at = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t begin = (at + huge - 1) & ~(huge - 1);
    const std::uintptr_t end = (at + bytes) & ~(huge - 1);
    if (end > begin)
        ::madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
}

void releasePages(const void *begin, const void *end)
{
    const std::uintptr_t page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(begin) + page - 1) & ~(page - 1);
    const std::uintptr_t to = reinterpret_cast<std::uintptr_t>(end) & ~(page - 1);
    if (to > from)
        ::madvise(reinterpret_cast<void *>(from), to - from, MADV_DONTNEED);
}

namespace {

using Node = PanelDocument::Node;

// Turns the reader's document into the compact form, walking it once. Member names, and short
// strings equal to the value at the same place of the previous record, are stored once: a
// catalogue repeats its names in every record and many values ("movie", "mp4", a category).
class CompactBuilder
{
public:
    CompactBuilder(PanelDocument &out, std::size_t textBytes, std::size_t tapeSlots,
                   std::vector<Node> *values = nullptr)
        : m_out(out), m_values(values)
    {
        // Upper bounds, shrunk at the end; memory reserved and not written costs nothing.
        m_out.text.reserve(textBytes + 1);
        m_out.nodes.reserve(tapeSlots + 1);
    }

    void build(simdjson::dom::element root)
    {
        const std::size_t at = m_out.nodes.grow(1);
        fill(at, root, 0, 0);
        finish();
    }

    // The one pass: throws Refused where the document path must decide. The root is node 0, as
    // in the document path; every container's values are gathered on the value stack while it
    // is read (its count is known only at its end), then laid out together.
    void buildOnePass(simdjson::ondemand::parser &parser, simdjson::ondemand::document &doc,
                      std::size_t textBytes)
    {
        m_parser = &parser;
        // Strings are unescaped straight into the text, whose end the reader may write past.
        m_out.text.reserve(textBytes + 1 + simdjson::SIMDJSON_PADDING);
        m_out.nodes.grow(1);
        simdjson::ondemand::json_type type;
        accept(doc.type().get(type));
        Node root;
        if (type == simdjson::ondemand::json_type::array) {
            simdjson::ondemand::array arr;
            accept(doc.get_array().get(arr));
            root = readArray(arr, 0);
        } else if (type == simdjson::ondemand::json_type::object) {
            simdjson::ondemand::object obj;
            accept(doc.get_object().get(obj));
            root = readObject(obj, 0);
        } else {
            throw Refused{}; // rare at the top; the document path's root scalar rules apply
        }
        // Anything after the root is an error the document path words.
        const char *after = nullptr;
        if (doc.current_location().get(after) != simdjson::OUT_OF_BOUNDS)
            throw Refused{};
        m_out.nodes[0] = root;
        // A big answer's arrays keep their room: they go on to the next answer of its size, and
        // shrinking gives back pages that the next one would touch fresh (realloc remaps them).
        // Room never written holds no memory; what a bigger answer wrote past this one's end is
        // given back.
        if (textBytes < minShrunkBytes) {
            finish();
        } else {
            m_out.nodes.releaseUnused();
            m_out.shapes.releaseUnused();
            m_out.text.releaseUnused();
            m_out.wide.releaseUnused();
        }
    }

    struct Refused
    {
    };

    static constexpr std::size_t minShrunkBytes = 256 * 1024;

private:
    void finish()
    {
        m_out.nodes.shrinkToFit();
        m_out.shapes.shrinkToFit();
        m_out.text.shrinkToFit();
        m_out.wide.shrinkToFit();
    }

    static void accept(simdjson::error_code error)
    {
        if (error != simdjson::SUCCESS)
            throw Refused{};
    }

    static Node node(std::uint32_t value, unsigned kind, std::size_t size)
    {
        return Node{value, std::uint32_t(kind << PanelDocument::kindShift) | checkedSize(size)};
    }

    // The values gathered from base on, laid out at the end of the nodes from at on.
    std::size_t layOut(std::size_t base, std::size_t extra)
    {
        std::vector<Node> &values = *m_values;
        const std::size_t count = values.size() - base;
        const std::size_t at = m_out.nodes.grow(extra + count);
        if (at + extra + count > UINT32_MAX)
            throw tooLargeError();
        if (count)
            std::memcpy(m_out.nodes.data() + at + extra, values.data() + base,
                        count * sizeof(Node));
        values.resize(base);
        return at;
    }

    Node readArray(simdjson::ondemand::array &arr, int depth)
    {
        if (depth >= OnePassReader::maxDepth)
            throw Refused{};
        const std::size_t base = m_values->size();
        std::size_t i = 0;
        for (auto child : arr) {
            simdjson::ondemand::value v;
            accept(child.get(v));
            const Node n = readValue(v, depth + 1, i++);
            m_values->push_back(n);
        }
        const std::size_t count = m_values->size() - base;
        return node(std::uint32_t(layOut(base, 0)), ArrayNode, count);
    }

    Node readObject(simdjson::ondemand::object &obj, int depth)
    {
        if (depth >= OnePassReader::maxDepth)
            throw Refused{};
        const std::size_t base = m_values->size();
        const std::size_t names = m_names.size();
        std::size_t i = 0;
        for (auto member : obj) {
            simdjson::ondemand::field field;
            accept(std::move(member).get(field));
            const std::string_view key = unescaped(field.key());
            // Pushed before the value is read: a nested object's names go above these and are
            // gone again before the next name of this one.
            m_names.push_back(node(textOf(key, depth, i, true), StringNode, key.size()));
            const Node n = readValue(field.value(), depth + 1, i++);
            m_values->push_back(n);
        }
        const std::size_t count = m_values->size() - base;
        const std::uint32_t shape = shapeOf(names, count, depth);
        m_names.resize(names);
        const std::size_t block = layOut(base, 1);
        m_out.nodes[block] = node(shape, NullNode, 0);
        return node(std::uint32_t(block), ObjectNode, count);
    }

    Node readValue(simdjson::ondemand::value v, int depth, std::size_t place)
    {
        using simdjson::ondemand::json_type;
        json_type type;
        accept(v.type().get(type));
        switch (type) {
        case json_type::array: {
            simdjson::ondemand::array arr;
            accept(v.get_array().get(arr));
            return readArray(arr, depth);
        }
        case json_type::object: {
            simdjson::ondemand::object obj;
            accept(v.get_object().get(obj));
            return readObject(obj, depth);
        }
        case json_type::string: {
            simdjson::ondemand::raw_json_string raw;
            accept(v.get_raw_json_string().get(raw));
            const std::string_view s = unescaped(raw);
            // As in the document path: a value's place is its member's in the enclosing one.
            return node(textOf(s, std::max(depth - 1, 0), place, false), StringNode, s.size());
        }
        case json_type::number: {
            // By kind, then each with its own reader: this version's get_number() reads a
            // decimal of 19 digits or more as zero.
            simdjson::ondemand::number_type numberType;
            accept(v.get_number_type().get(numberType));
            switch (numberType) {
            case simdjson::ondemand::number_type::signed_integer: {
                std::int64_t i = 0;
                accept(v.get_int64().get(i));
                return integer(i);
            }
            case simdjson::ondemand::number_type::unsigned_integer: {
                std::uint64_t u = 0;
                accept(v.get_uint64().get(u));
                return wide(u, UInt64Node);
            }
            case simdjson::ondemand::number_type::floating_point_number: {
                // Read before the value is consumed: the literal itself.
                const std::string_view token = v.raw_json_token();
                double d = 0;
                accept(v.get_double().get(d));
                // This version's get_double() misreads some decimals of more than 19 digits
                // (0.34689172523456701123 as 0.162…); those are read from their text, rounded
                // as the document path rounds them.
                const std::size_t length = token.find_first_not_of("0123456789+-.eE");
                const std::string_view literal = token.substr(0, length);
                if (std::count_if(literal.begin(), literal.end(),
                                  [](char c) { return c >= '0' && c <= '9'; }) > 19) {
                    const auto [end, error] =
                        std::from_chars(literal.data(), literal.data() + literal.size(), d);
                    if (error != std::errc() || end != literal.data() + literal.size())
                        throw Refused{};
                }
                std::uint64_t bits;
                std::memcpy(&bits, &d, sizeof d);
                return wide(bits, DoubleNode);
            }
            }
            throw Refused{};
        }
        case json_type::boolean: {
            bool b = false;
            accept(v.get_bool().get(b));
            return node(0, b ? TrueNode : FalseNode, 0);
        }
        case json_type::null: {
            bool isNull = false;
            accept(v.is_null().get(isNull));
            if (!isNull)
                throw Refused{};
            return node(0, NullNode, 0);
        }
        }
        throw Refused{};
    }

    // The string decoded at the end of the text, not yet counted in it: textOf keeps it there
    // or drops it for an earlier copy. Room is reserved: text decoded so far is no longer than
    // the answer before this string, and the string no longer than the answer after it.
    std::string_view unescaped(simdjson::ondemand::raw_json_string raw)
    {
        auto *end = reinterpret_cast<std::uint8_t *>(m_out.text.data() + m_out.text.size());
        std::string_view s;
        accept(m_parser->unescape(raw, end).get(s));
        return s;
    }

    Node integer(std::int64_t v)
    {
        if (v >= INT32_MIN && v <= INT32_MAX)
            return node(std::uint32_t(std::int32_t(v)), SmallIntNode, 0);
        return wide(std::uint64_t(v), Int64Node);
    }

    Node wide(std::uint64_t bits, unsigned kind)
    {
        const std::size_t i = m_out.wide.grow(1);
        m_out.wide[i] = bits;
        return node(std::uint32_t(i), kind, 0);
    }

    static constexpr std::size_t repeatMaxBytes = 32;
    static constexpr int cachedDepths = 4;
    static constexpr std::size_t cachedPlaces = 64;
    static constexpr std::size_t maxNames = 4096;
    static constexpr std::size_t maxShapes = 4096;

    struct Seen
    {
        std::uint32_t offset = 0;
        std::uint32_t size = 0;
        bool valid = false;
    };

    static std::uint32_t checkedSize(std::size_t size)
    {
        if (size > PanelDocument::sizeMask)
            throw tooLargeError();
        return std::uint32_t(size);
    }

    void set(std::size_t at, std::uint32_t value, unsigned kind, std::size_t size)
    {
        m_out.nodes[at] = Node{value, std::uint32_t(kind << PanelDocument::kindShift) |
                                          checkedSize(size)};
    }

    // Where the shape of the names on the stack from first on starts: the same as the last
    // object at this depth had (the usual case in a list of records), one seen before, or new.
    std::uint32_t shapeOf(std::size_t first, std::size_t count, int depth)
    {
        if (count == 0)
            return 0; // an empty object reads no names
        const Node *names = m_names.data() + first;
        auto same = [&](std::uint32_t start) {
            return start + count <= m_out.shapes.size() &&
                   std::memcmp(m_out.shapes.data() + start, names, count * sizeof(Node)) == 0;
        };
        std::uint32_t *last = depth < cachedDepths ? &m_lastShape[std::size_t(depth)] : nullptr;
        if (last && same(*last))
            return *last;
        std::string key(reinterpret_cast<const char *>(names), count * sizeof(Node));
        std::uint32_t start;
        if (auto known = m_shapeStarts.find(key); known != m_shapeStarts.end()) {
            start = known->second;
        } else {
            const std::size_t at = m_out.shapes.grow(count);
            if (at > UINT32_MAX)
                throw tooLargeError();
            std::memcpy(m_out.shapes.data() + at, names, count * sizeof(Node));
            start = std::uint32_t(at);
            if (m_shapeStarts.size() < maxShapes)
                m_shapeStarts.emplace(std::move(key), start);
        }
        if (last)
            *last = start;
        return start;
    }

    std::uint32_t appendText(std::string_view s)
    {
        // A string the one pass decoded in place is already there.
        const bool inPlace = s.data() == m_out.text.data() + m_out.text.size();
        const std::size_t at = m_out.text.grow(s.size());
        if (at + s.size() > UINT32_MAX)
            throw tooLargeError();
        if (!inPlace)
            std::memcpy(m_out.text.data() + at, s.data(), s.size());
        return std::uint32_t(at);
    }

    // Compared for nearly every name and value of a catalogue, so without a call: words that
    // overlap where the length is not a multiple of theirs, all within both strings.
    static bool equalShort(const char *a, const char *b, std::size_t n)
    {
        auto word = [](const char *p) {
            std::uint64_t w;
            std::memcpy(&w, p, sizeof w);
            return w;
        };
        auto half = [](const char *p) {
            std::uint32_t w;
            std::memcpy(&w, p, sizeof w);
            return w;
        };
        if (n >= 8) {
            for (std::size_t i = 0; i + 8 < n; i += 8)
                if (word(a + i) != word(b + i))
                    return false;
            return word(a + n - 8) == word(b + n - 8);
        }
        if (n >= 4)
            return half(a) == half(b) && half(a + n - 4) == half(b + n - 4);
        for (std::size_t i = 0; i < n; ++i)
            if (a[i] != b[i])
                return false;
        return true;
    }

    bool sameText(const Seen &seen, std::string_view s) const
    {
        return seen.valid && seen.size == s.size() &&
               equalShort(m_out.text.data() + seen.offset, s.data(), s.size());
    }

    // Where the text of s is kept: once per member name, and once per run of repeated values.
    std::uint32_t textOf(std::string_view s, int depth, std::size_t place, bool name)
    {
        if (s.size() > repeatMaxBytes)
            return appendText(s);
        Seen *seen = nullptr;
        if (depth < cachedDepths && place < cachedPlaces) {
            seen = &(name ? m_seenNames : m_seenValues)[std::size_t(depth)][place];
            if (sameText(*seen, s))
                return seen->offset;
        }
        std::uint32_t offset;
        if (name) {
            auto known = m_nameOffsets.find(std::string(s));
            if (known != m_nameOffsets.end()) {
                offset = known->second;
            } else {
                offset = appendText(s);
                if (m_nameOffsets.size() < maxNames)
                    m_nameOffsets.emplace(std::string(s), offset);
            }
        } else {
            offset = appendText(s);
        }
        if (seen)
            *seen = Seen{offset, std::uint32_t(s.size()), true};
        return offset;
    }

    void fill(std::size_t at, simdjson::dom::element el, int depth, std::size_t place)
    {
        switch (el.type()) {
        case element_type::ARRAY: {
            const simdjson::dom::array arr = el.get_array().value_unsafe();
            const std::size_t count = arr.size();
            const std::size_t first = m_out.nodes.grow(count);
            std::size_t i = 0;
            for (simdjson::dom::element child : arr) {
                fill(first + i, child, depth + 1, i);
                ++i;
            }
            set(at, std::uint32_t(first), ArrayNode, count);
            return;
        }
        case element_type::OBJECT: {
            const simdjson::dom::object obj = el.get_object().value_unsafe();
            const std::size_t count = obj.size();
            const std::size_t block = m_out.nodes.grow(1 + count);
            // The names go on a stack shared by all levels: a nested object's are gone again
            // before the next name of this one comes.
            const std::size_t names = m_names.size();
            std::size_t i = 0;
            for (auto field : obj) {
                const std::uint32_t offset = textOf(field.key, depth, i, true);
                fill(block + 1 + i, field.value, depth + 1, i);
                m_names.push_back(Node{offset, std::uint32_t(StringNode << PanelDocument::kindShift) |
                                                   checkedSize(field.key.size())});
                ++i;
            }
            set(block, shapeOf(names, count, depth), NullNode, 0);
            m_names.resize(names);
            set(at, std::uint32_t(block), ObjectNode, count);
            return;
        }
        case element_type::STRING: {
            const std::string_view s = el.get_string().value_unsafe();
            // A value's place is that of its member (or element) in the enclosing container.
            set(at, textOf(s, std::max(depth - 1, 0), place, false), StringNode, s.size());
            return;
        }
        case element_type::INT64: {
            const std::int64_t v = el.get_int64().value_unsafe();
            if (v >= INT32_MIN && v <= INT32_MAX) {
                set(at, std::uint32_t(std::int32_t(v)), SmallIntNode, 0);
            } else {
                const std::size_t i = m_out.wide.grow(1);
                m_out.wide[i] = std::uint64_t(v);
                set(at, std::uint32_t(i), Int64Node, 0);
            }
            return;
        }
        case element_type::UINT64: {
            const std::size_t i = m_out.wide.grow(1);
            m_out.wide[i] = el.get_uint64().value_unsafe();
            set(at, std::uint32_t(i), UInt64Node, 0);
            return;
        }
        case element_type::DOUBLE: {
            const double v = el.get_double().value_unsafe();
            const std::size_t i = m_out.wide.grow(1);
            std::memcpy(&m_out.wide[i], &v, sizeof v);
            set(at, std::uint32_t(i), DoubleNode, 0);
            return;
        }
        case element_type::BOOL:
            set(at, 0, el.get_bool().value_unsafe() ? TrueNode : FalseNode, 0);
            return;
        case element_type::NULL_VALUE:
            set(at, 0, NullNode, 0);
            return;
        }
    }

    PanelDocument &m_out;
    std::vector<Node> *m_values;
    simdjson::ondemand::parser *m_parser = nullptr;
    std::array<std::array<Seen, cachedPlaces>, cachedDepths> m_seenNames{};
    std::array<std::array<Seen, cachedPlaces>, cachedDepths> m_seenValues{};
    std::unordered_map<std::string, std::uint32_t> m_nameOffsets;
    std::vector<Node> m_names;
    std::array<std::uint32_t, cachedDepths> m_lastShape{};
    std::unordered_map<std::string, std::uint32_t> m_shapeStarts;
};

} // namespace

std::shared_ptr<const PanelDocument> compactDocument(simdjson::dom::element root,
                                                     std::size_t textBytes, std::size_t tapeSlots)
{
    auto out = std::make_shared<PanelDocument>();
    CompactBuilder(*out, textBytes, tapeSlots).build(root);
    return out;
}

namespace {

// The arrays of the last big document that went, for the next one to be built in: a list's
// records are replaced by a reload's, so there is always one going as another is built.
class SpareArrays
{
public:
    // Small answers come warm from the heap anyway and would only crowd out a big one.
    static constexpr std::size_t minBytes = CompactBuilder::minShrunkBytes;

    void take(PanelDocument &into)
    {
        std::lock_guard lock(m_mutex);
        into.nodes.swap(m_doc.nodes);
        into.shapes.swap(m_doc.shapes);
        into.text.swap(m_doc.text);
        into.wide.swap(m_doc.wide);
        into.nodes.clear();
        into.shapes.clear();
        into.text.clear();
        into.wide.clear();
    }

    void giveBack(PanelDocument &from)
    {
        const std::size_t bytes = held(from);
        if (bytes < minBytes)
            return;
        std::lock_guard lock(m_mutex);
        if (bytes <= held(m_doc))
            return;
        from.nodes.swap(m_doc.nodes);
        from.shapes.swap(m_doc.shapes);
        from.text.swap(m_doc.text);
        from.wide.swap(m_doc.wide);
    }

    // What the last document written in it touched.
    std::size_t bytes() const
    {
        std::lock_guard lock(m_mutex);
        return m_doc.bytes() - sizeof(PanelDocument);
    }

private:
    static std::size_t held(const PanelDocument &doc)
    {
        return (doc.nodes.capacity() + doc.shapes.capacity()) * sizeof(Node) + doc.text.capacity() +
               doc.wide.capacity() * sizeof(std::uint64_t);
    }

    mutable std::mutex m_mutex;
    PanelDocument m_doc;
};

} // namespace

struct OnePassReader::Kept
{
    simdjson::ondemand::parser parser;
    std::vector<Node> values;
    // Held by the documents too, which may outlive the reader.
    std::shared_ptr<SpareArrays> spare = std::make_shared<SpareArrays>();
};

OnePassReader::OnePassReader() : m_kept(std::make_unique<Kept>()) {}

OnePassReader::~OnePassReader() = default;

std::shared_ptr<const PanelDocument> OnePassReader::read(const char *text, std::size_t size,
                                                         std::size_t allocated)
{
    simdjson::ondemand::parser &parser = m_kept->parser;
    if (parser.capacity() < size) {
        if (parser.allocate(size) != simdjson::SUCCESS)
            return nullptr;
    }
    simdjson::ondemand::document doc;
    if (parser.iterate(text, size, allocated).get(doc) != simdjson::SUCCESS)
        return nullptr;
    std::shared_ptr<PanelDocument> out(
        new PanelDocument, [spare = std::weak_ptr<SpareArrays>(m_kept->spare)](PanelDocument *doc) {
            if (auto kept = spare.lock())
                kept->giveBack(*doc);
            delete doc;
        });
    if (size >= SpareArrays::minBytes)
        m_kept->spare->take(*out);
    m_kept->values.clear();
    try {
        // An answer of n bytes holds fewer than n + 1 values and names.
        CompactBuilder(*out, size, size + 1, &m_kept->values).buildOnePass(parser, doc, size);
    } catch (const CompactBuilder::Refused &) {
        return nullptr;
    }
    return out;
}

std::size_t OnePassReader::capacity() const
{
    return m_kept->parser.capacity();
}

std::size_t OnePassReader::spareBytes() const
{
    return m_kept->spare->bytes();
}

} // namespace tavix
