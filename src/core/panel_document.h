#pragma once

// The compact form of a decoded answer, as the records layer keeps it. Internal to the layer:
// callers hold records through PanelValue (core/panel_records.h).

#include "core/errors.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string_view>

namespace simdjson::dom {
class element;
}

namespace tavix {

// Asks for huge pages for a big buffer before it is first written.
void adviseHugePages(const void *data, std::size_t bytes);

// The one failure of an answer beyond what the reader or the compact form can hold.
FormatError tooLargeError();

// Returns the whole pages between begin and end to the system; they read as zeros when touched.
void releasePages(const void *begin, const void *end);

// realloc, which moves no bytes for big blocks: the kernel remaps their pages.
template <typename T>
class RawArray
{
public:
    RawArray() = default;
    RawArray(const RawArray &) = delete;
    RawArray &operator=(const RawArray &) = delete;
    ~RawArray() { std::free(m_data); }

    void reserve(std::size_t capacity)
    {
        if (capacity <= m_capacity)
            return;
        void *grown = std::realloc(m_data, std::max<std::size_t>(capacity, 1) * sizeof(T));
        if (!grown)
            throw std::bad_alloc();
        m_data = static_cast<T *>(grown);
        m_capacity = capacity;
        // Before the first write: a big catalogue's pages then fault in 2 MB at a time.
        adviseHugePages(m_data, capacity * sizeof(T));
    }
    // Room for count more values, returning the index of the first.
    std::size_t grow(std::size_t count)
    {
        if (m_size + count > m_capacity)
            reserve(std::max(m_size + count, m_capacity * 2));
        const std::size_t at = m_size;
        m_size += count;
        return at;
    }
    void shrinkToFit()
    {
        if (m_size == m_capacity || m_size == 0)
            return;
        if (void *fitted = std::realloc(m_data, m_size * sizeof(T))) {
            m_data = static_cast<T *>(fitted);
            m_capacity = m_size;
        }
    }
    // Hands the memory over to other (empty), keeping none: recycled memory is already touched.
    void swap(RawArray &other) noexcept
    {
        std::swap(m_data, other.m_data);
        std::swap(m_size, other.m_size);
        std::swap(m_capacity, other.m_capacity);
    }
    void clear() { m_size = 0; }
    // Gives the pages past the values back to the system, keeping the room: memory recycled
    // from a bigger answer would otherwise stay with this one for as long as it is kept.
    void releaseUnused() { releasePages(m_data + m_size, m_data + m_capacity); }
    std::size_t capacity() const { return m_capacity; }
    T *data() { return m_data; }
    const T *data() const { return m_data; }
    T &operator[](std::size_t i) { return m_data[i]; }
    const T &operator[](std::size_t i) const { return m_data[i]; }
    std::size_t size() const { return m_size; }

private:
    T *m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

// Kinds of node. Integers that fit 32 bits are kept in the node; wider numbers in a side table.
enum NodeKind : unsigned {
    NullNode,
    FalseNode,
    TrueNode,
    SmallIntNode,
    Int64Node,
    UInt64Node,
    DoubleNode,
    StringNode,
    ArrayNode,
    ObjectNode,
};

struct PanelDocument
{
    // value: a string's text offset, an array's first element node, an object's block, a wide
    // number's index, or a small integer itself. The top four bits of kindAndSize hold the kind;
    // the rest a string's length in bytes or a container's count. An object's block is a node
    // whose value is where its shape starts in shapes, then its member values in the answer's
    // order. A shape is the object's member names in that order (string nodes); the records of
    // a catalogue share a handful of them, so a name costs nothing per record.
    struct Node
    {
        std::uint32_t value;
        std::uint32_t kindAndSize;
    };
    static constexpr unsigned kindShift = 28;
    static constexpr std::uint32_t sizeMask = (1u << kindShift) - 1;

    RawArray<Node> nodes;
    RawArray<Node> shapes;
    RawArray<char> text;
    RawArray<std::uint64_t> wide;

    // The memory held, the arrays being shrunk to fit once built.
    std::size_t bytes() const
    {
        return sizeof(*this) + (nodes.size() + shapes.size()) * sizeof(Node) + text.size() +
               wide.size() * sizeof(std::uint64_t);
    }
    unsigned kind(std::uint32_t node) const { return nodes[node].kindAndSize >> kindShift; }
    std::uint32_t size(std::uint32_t node) const { return nodes[node].kindAndSize & sizeMask; }
    std::string_view string(std::uint32_t node) const { return textOf(nodes[node]); }
    std::string_view textOf(const Node &n) const
    {
        return {text.data() + n.value, n.kindAndSize & sizeMask};
    }
    // The name of object's member i, and the node of its value.
    std::string_view name(std::uint32_t object, std::uint32_t i) const
    {
        return textOf(shapes[nodes[nodes[object].value].value + i]);
    }
    std::uint32_t memberValue(std::uint32_t object, std::uint32_t i) const
    {
        return nodes[object].value + 1 + i;
    }
};

// The reader's document of an answer in compact form, walked once. textBytes and tapeSlots are
// upper bounds of its text and of its values (the answer's size, the reader's tape).
std::shared_ptr<const PanelDocument> compactDocument(simdjson::dom::element root,
                                                     std::size_t textBytes, std::size_t tapeSlots);

// Reads an answer straight into the compact form in one pass, with no document of the reader's
// in between: that document costs more memory than the answer and a walk of its own. Keeps its
// parser and scratch for the next answer. Refuses, rather than reports, whatever is not plain
// valid JSON holding an array or an object, so that the document path repairs or reports it
// with its own rules: numbers or escapes the reader cannot hold, nesting beyond maxDepth, any
// syntax error, a scalar at the top.
class OnePassReader
{
public:
    static constexpr int maxDepth = 256;

    OnePassReader();
    ~OnePassReader();
    OnePassReader(const OnePassReader &) = delete;
    OnePassReader &operator=(const OnePassReader &) = delete;

    // text holds size bytes followed by at least the reader's padding (allocated in all).
    // Nothing when refused.
    std::shared_ptr<const PanelDocument> read(const char *text, std::size_t size,
                                              std::size_t allocated);

    // The size of answer the kept parser serves.
    std::size_t capacity() const;
    // The memory of a document gone, kept for the next to be built in.
    std::size_t spareBytes() const;

    struct Kept;

private:
    std::unique_ptr<Kept> m_kept;
};

} // namespace tavix
