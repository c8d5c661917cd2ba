/*
 * Holds one process-wide text behind a mutex, so threads can set and copy it concurrently.
 */
#include "core/program_build.h"

#include <QMutex>

namespace tavix {

namespace {
QMutex guard;
QString build;
} // namespace

QString programBuild()
{
    QMutexLocker lock(&guard);
    return build;
}

void setProgramBuild(const QString &text)
{
    QMutexLocker lock(&guard);
    build = text;
}

} // namespace tavix
