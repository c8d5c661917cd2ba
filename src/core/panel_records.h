#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>

#include <memory>
#include <string_view>
#include <vector>

#include <simdjson.h>

namespace tavix {

// One value of a decoded panel answer: a light handle onto the answer's shared, immutable
// document. Records are objects held this way, so lists, filtered lists and favourites refer to
// the same decoded data without copies. A default-constructed value, an absent member and a
// JSON null are all "missing".
class PanelValue
{
public:
    PanelValue() = default;

    bool isMissing() const;
    bool isObject() const;
    bool isArray() const;
    bool isString() const;
    bool isNumber() const;

    // The member under key; missing when absent, null, or when this is not an object.
    PanelValue member(std::string_view key) const;
    // The elements of an array (empty for anything else).
    std::vector<PanelValue> elements() const;
    // The members of an object in the answer's order (empty for anything else).
    std::vector<std::pair<QString, PanelValue>> members() const;

    // The text by which a value is shown, compared, sent or put into a key; "null" when missing.
    QString textForm() const;

    // The received value itself: equal type and equal JSON value (so 5 and "5" differ).
    bool equalJson(const PanelValue &other) const;

    // Wraps the root of a document parsed by parseJson.
    static PanelValue root(std::shared_ptr<const simdjson::dom::document> doc);

private:
    PanelValue(std::shared_ptr<const simdjson::dom::document> doc, simdjson::dom::element el)
        : m_doc(std::move(doc)), m_el(el)
    {
    }

    std::shared_ptr<const simdjson::dom::document> m_doc;
    simdjson::dom::element m_el;
};

using PanelRecord = PanelValue;
using PanelRecords = std::vector<PanelRecord>;

// The text form of a JSON number that is not an integer literal.
QString doubleTextForm(double value);

// Fallback chain: the first member of keys that is not missing, else fallback. An empty string
// is not missing: it stops the chain.
QString textOr(const PanelValue &record, std::initializer_list<std::string_view> keys,
               const QString &fallback);

// Parses UTF-8 JSON text into its own document. Throws FormatError with the reader's message
// when the text is not JSON. Integer literals beyond 64 bits are kept as their digits (read as
// text), so one oversized id does not cost the whole answer.
PanelValue parseJson(const QByteArray &utf8);

} // namespace tavix

Q_DECLARE_METATYPE(tavix::PanelValue)
