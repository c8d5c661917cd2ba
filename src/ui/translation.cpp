/*
 * Keeps one translator installed for the whole program and switches it by language code. The order
 * in use() matters: engines relabel and changed() fires only once the new translator is in place,
 * so both read the new texts.
 */
#include "ui/translation.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QTranslator>

#include <memory>

namespace tavix {

Translation::Translation(QObject *parent) : QObject(parent) {}

Translation *Translation::instance()
{
    static Translation *translation = new Translation();
    return translation;
}

QString Translation::catalogue(const QString &code)
{
    return QStringLiteral(":/tavix/i18n/tavix_%1.qm").arg(code);
}

void Translation::use(const QString &code)
{
    if (code == m_code)
        return;
    // Stored before loading, so a code without a catalogue also counts as in force and is not
    // tried again.
    m_code = code;
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator);
        delete m_translator;
        m_translator = nullptr;
    }
    auto next = std::make_unique<QTranslator>();
    // A code we have no catalogue for shows the source texts, like "en".
    if (next->load(catalogue(code)) && !next->isEmpty()) {
        m_translator = next.release();
        QCoreApplication::installTranslator(m_translator);
    }
    // Engines destroyed since the last change read as null here and must go before the loop calls
    // them.
    m_engines.removeAll(nullptr);
    for (const QPointer<QQmlEngine> &engine : std::as_const(m_engines))
        engine->retranslate();
    emit changed();
}

void Translation::follow(QQmlEngine *engine)
{
    if (engine && !m_engines.contains(engine))
        m_engines.append(engine);
}

} // namespace tavix
