#include "services/texts.h"

#include "services/app_settings.h"

#include <QQmlEngine>

namespace tavix {

Texts::Texts(QObject *parent) : QObject(parent), m_code(AppSettings::defaultLanguage) {}

Texts *Texts::instance()
{
    static Texts *texts = new Texts();
    return texts;
}

Texts *Texts::create(QQmlEngine *, QJSEngine *)
{
    Texts *t = instance();
    QQmlEngine::setObjectOwnership(t, QQmlEngine::CppOwnership);
    return t;
}

void Texts::setCode(const QString &code)
{
    if (code == m_code)
        return;
    m_code = code;
    emit changed();
}

QString Texts::text(const QString &key) const
{
    return tavixText(m_code, key);
}

} // namespace tavix
