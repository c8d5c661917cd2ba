#pragma once

#include <QFile>

#include <malloc.h>

namespace tavix::bench {

// A "Name: value kB" field of a /proc file of a process ("status", "smaps_rollup"), this
// process's by default; 0 where it cannot be read.
inline long procFieldKb(const char *file, const char *field, qint64 pid = 0)
{
    QFile f(pid > 0 ? QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(file))
                    : QStringLiteral("/proc/self/%1").arg(QLatin1String(file)));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLong();
    return 0;
}

// A field of /proc/<pid>/status in kB ("VmRSS", "VmHWM").
inline long statusKb(const char *field, qint64 pid = 0)
{
    return procFieldKb("status", field, pid);
}

inline long rssKb()
{
    return statusKb("VmRSS");
}

// Memory handed back to the system where it can be, so RSS shows what is still held.
inline long heldKb()
{
    malloc_trim(0);
    return rssKb();
}

// Heap in use (what the program holds, unlike RSS, which keeps freed pages of malloc's arenas).
inline long heapKb()
{
    malloc_trim(0);
    const struct mallinfo2 info = mallinfo2();
    return long((info.uordblks + info.hblkhd) / 1024);
}

} // namespace tavix::bench
