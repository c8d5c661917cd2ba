#pragma once

#include <QByteArray>

#include <cstddef>
#include <memory>

namespace tavix {

// Defined in core/panel_records.h, which callers include to read what is parsed.
class PanelValue;

// Parses UTF-8 JSON text into its own document. Throws FormatError with the reader's message
// when the text is not JSON. A few values the reader refuses are repaired instead, so that one
// odd record does not cost the whole answer: integer literals beyond 64 bits and numbers beyond
// the double range are kept as their literal text, and a lone surrogate escape reads as U+FFFD.
PanelValue parseJson(const QByteArray &utf8);

// The two ways parseJson reads, apart, so that tests hold them to one result. The one pass
// reads an array or object straight into the compact form; missing when it refuses the text.
// The document path reads into the reader's document first and repairs.
PanelValue parseJsonInOnePass(const QByteArray &utf8);
PanelValue parseJsonByDocument(const QByteArray &utf8);

// Reads answers with memory kept from earlier ones: the one-pass parser and its scratch, the
// arrays of a big compact form gone (the next is built in them), a body buffer, and for what the
// one pass refuses a document parser and spare documents. First touch of fresh memory costs more
// than the parse itself, so a client keeps one reader for its life. Safe to use from several
// threads (they take turns on the kept parser). The records of an answer hold only its compact
// form, never the reader's memory. After an answer larger than keepBytes, the memory it needed
// is released rather than kept: a big catalogue's would be several times its size, held for a
// list loaded again now and then, while every small answer (categories, guides, details) is
// read warm.
class JsonReader
{
public:
    static constexpr std::size_t defaultKeepBytes = 4u << 20;
    // Bytes a buffer must hold beyond its text for the reader to parse it in place.
    static constexpr qsizetype padding = 64;

    explicit JsonReader(std::size_t keepBytes = defaultKeepBytes);
    ~JsonReader();
    JsonReader(const JsonReader &) = delete;
    JsonReader &operator=(const JsonReader &) = delete;

    // As parseJson. Text whose buffer has padding bytes of spare capacity is read in place.
    PanelValue parse(const QByteArray &utf8);

    // An empty buffer with room for size bytes plus padding, recycled when one is spare.
    QByteArray takeBuffer(qsizetype size);
    // Hands a buffer back for a later answer; its contents are dropped.
    void recycle(QByteArray &&buffer);

    // The memory held for later answers, in bytes of text that it serves.
    std::size_t keptBytes() const;

    struct State;

private:
    std::shared_ptr<State> m_state;
};

} // namespace tavix
