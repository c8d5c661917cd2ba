#include "services/provider_subtitles.h"

#include <QHash>
#include <QCoreApplication>

namespace tavix {

namespace {

// Addresses in first-found order; a repeated address keeps its place and takes the new label.
class SubtitleTable
{
public:
    void enter(const QString &url, const QString &label)
    {
        if (const auto found = m_index.constFind(url); found != m_index.cend()) {
            m_entries[*found].label = label;
            return;
        }
        if (m_entries.size() >= maxProviderSubtitles)
            return;
        m_index.insert(url, m_entries.size());
        m_entries.append({url, label});
    }
    QList<ProviderSubtitle> take() { return std::move(m_entries); }

private:
    QList<ProviderSubtitle> m_entries;
    QHash<QString, qsizetype> m_index;
};

bool looksLikeSubtitleAddress(const QString &text)
{
    // A plain, case-sensitive prefix test: "https" passes, "HTTP" does not.
    if (!text.startsWith(QLatin1String("http")))
        return false;
    const qsizetype query = text.indexOf(QLatin1Char('?'));
    const QString name = (query < 0 ? text : text.left(query)).toLower();
    for (const char *extension : {".srt", ".vtt", ".ass", ".ssa"})
        if (name.endsWith(QLatin1String(extension)))
            return true;
    return false;
}

// The first of keys that is present and not null, with its key.
std::pair<std::string_view, PanelValue> firstPresent(const PanelValue &object,
                                                     std::initializer_list<std::string_view> keys)
{
    for (const auto key : keys)
        if (PanelValue value = object.member(key); !value.isMissing())
            return {key, value};
    return {{}, {}};
}

void visit(const PanelValue &value, const QString &label, SubtitleTable &table)
{
    if (value.isString()) {
        const QString text = value.textForm();
        if (looksLikeSubtitleAddress(text))
            table.enter(text, label);
    } else if (value.isArray()) {
        for (const PanelValue &element : value.elements())
            visit(element, label, table);
    } else if (value.isObject()) {
        const auto [addressKey, address] = firstPresent(value, {"url", "file", "src"});
        const auto [labelKey, labelValue] = firstPresent(value, {"label", "language", "lang"});
        if (!addressKey.empty())
            visit(address, labelKey.empty() ? label : labelValue.textForm(), table);
        // The member that gave the address keeps the label found above; with duplicate keys
        // that is the first of them, as member() reads it.
        bool passedOver = addressKey.empty();
        const QString skip = QString::fromUtf8(addressKey.data(), qsizetype(addressKey.size()));
        for (const auto &[key, member] : value.members()) {
            if (!passedOver && key == skip) {
                passedOver = true;
                continue;
            }
            visit(member, key, table);
        }
    }
}

} // namespace

QList<ProviderSubtitle> findProviderSubtitles(const PanelValue &value)
{
    SubtitleTable table;
    visit(value, QCoreApplication::translate("Player", "Provider subtitle"), table);
    return table.take();
}

QList<ProviderSubtitle> findProviderSubtitles(const std::vector<PanelValue> &values)
{
    SubtitleTable table;
    for (const PanelValue &value : values)
        visit(value, QCoreApplication::translate("Player", "Provider subtitle"), table);
    return table.take();
}

} // namespace tavix
