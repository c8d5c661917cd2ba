#pragma once

#include "screens/common/area_context.h"
#include "screens/shell/programme_search.h"
#include "ui/row_list_model.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <functional>
#include <vector>

namespace tavix {

// The rows of the one search: the first few matches of each kind, channels first, then
// programmes, films and series, each kind a section of the list.
class SearchResultModel : public tavix::RowListModel
{
    Q_OBJECT
    QML_ANONYMOUS
public:
    // FirstOfKindRole: the row starts its kind's group (the view heads it with the kind).
    // ProgrammeRole: the row is a programme (of kind Live: its channel is what opens).
    enum Roles { NameRole = Qt::UserRole + 1, KindRole, FirstOfKindRole, ProgrammeRole };

    struct Result
    {
        FavoriteKind kind;
        int index; // in the kind's list
        ProgrammeHit programme = {}; // a programme on the live channel at index
    };

    explicit SearchResultModel(QObject *parent = nullptr);

    // New rows over the lists they index (kept with them, so a list loaded anew meanwhile
    // cannot move a row to another item), and the guide the programmes are of.
    void setResults(std::array<LoadedList, 3> lists, std::vector<Result> results,
                    ProgrammeGuidePtr guide = {});

    // The item of row and its kind; a missing record for a row that is not there. For a
    // programme, its channel.
    PanelRecord record(int row) const;
    FavoriteKind kind(int row) const { return m_results[size_t(itemIndex(row))].kind; }
    // The programme of row; none (null) for other rows.
    const ProgrammeHit *programme(int row) const;
    const ProgrammeGuidePtr &guide() const { return m_guide; }
    // "Title — Channel, 20:00–21:00", the day before the times where it is not today.
    static QString programmeCaption(const ProgrammeGuide &guide, const GuideEntry &programme,
                                    const QString &channel, qint64 now);
    void setNow(qint64 now) { m_now = now; }

    QHash<int, QByteArray> roleNames() const override;

protected:
    QVariant itemData(int item, int row, int role) const override;

private:
    std::array<LoadedList, 3> m_lists;
    std::vector<Result> m_results;
    ProgrammeGuidePtr m_guide;
    qint64 m_now = 0;
};

// The one search over every live channel, film and series the areas have loaded, and the
// programmes of the whole guide by title: each keystroke scans the areas' own search indices
// and the guide's distinct titles, stopping at the first few matches of each kind, so it costs
// little whatever the lists' size. The titles are indexed on a worker when a guide arrives.
// Choosing a result hands it to its area, which opens it as it would itself; a programme over
// plays from the archive.
class GlobalSearch : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(tavix::AreaContext *context READ context WRITE setContext NOTIFY contextChanged)
    // The text as typed.
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(tavix::SearchResultModel *results READ results CONSTANT)
    // Nothing has been loaded to search through yet.
    Q_PROPERTY(bool empty READ empty NOTIFY emptyChanged)

public:
    // Rows of each kind at most: the view stays light and the arrows reach every kind quickly.
    static constexpr size_t rowsPerKind = 8;

    explicit GlobalSearch(QObject *parent = nullptr);

    AreaContext *context() const { return m_context; }
    void setContext(AreaContext *context);
    const QString &query() const { return m_query; }
    void setQuery(const QString &query);
    SearchResultModel *results() { return &m_results; }
    bool empty() const;

    // Opens the result in row in its area; false for a row that is not there. A programme on
    // air or to come opens its channel; one over plays from the channel's archive.
    Q_INVOKABLE bool openRow(int row);

    // Seconds since the epoch (tests set it).
    void setClock(std::function<qint64()> clock) { m_clock = std::move(clock); }
    // The guide's titles, once indexed (for tests and measuring).
    const ProgrammeTitlesPtr &programmeTitles() const { return m_titles; }

signals:
    void contextChanged();
    void queryChanged();
    void emptyChanged();
    // The guide's titles were indexed (or let go) and the channels found in it.
    void programmesIndexed();

private:
    void search();
    // A guide arrived or the live list changed: indexes what changed, on a worker.
    void indexProgrammes();

    QPointer<AreaContext> m_context;
    std::function<qint64()> m_clock;
    ProgrammeTitlesPtr m_titles;
    ProgrammeChannelsPtr m_channels;
    // What m_channels was made from.
    std::shared_ptr<const PanelRecords> m_channelsOf;
    quint64 m_indexing = 0;
    QString m_query;
    SearchResultModel m_results;
    bool m_empty = true;
};

} // namespace tavix
