#pragma once

#include "screens/common/area_context.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace tavix {

// The parental control page's list: every category the areas have loaded (Live TV, then Movies,
// then Series, each in the panel's order) with its lock switch. A switch is on while a PIN
// exists and the category is locked; adult ones are on until switched off.
class ParentalControlModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tavix::AreaContext *context READ context WRITE setContext NOTIFY contextChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Roles { TitleRole = Qt::UserRole + 1, AreaRole, LockedRole, AdultRole };

    explicit ParentalControlModel(QObject *parent = nullptr);

    AreaContext *context() const { return m_context; }
    void setContext(AreaContext *context);
    int count() const { return int(m_rows.size()); }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : count();
    }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Locks or unlocks the category of row (while a PIN exists).
    Q_INVOKABLE void setLocked(int row, bool locked);

signals:
    void contextChanged();
    void countChanged();

private:
    struct Row
    {
        FavoriteKind kind;
        PanelRecord category;
        QString id;
        bool adult;
    };
    void rebuild();

    QPointer<AreaContext> m_context;
    std::vector<Row> m_rows;
};

} // namespace tavix
