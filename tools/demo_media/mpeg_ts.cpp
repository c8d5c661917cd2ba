/*
 * Scans a transport stream recording once, then hands out slices of it that read as one unbroken
 * broadcast. load notes where the tables and video keyframes lie and how many payload packets each
 * PID carries. pass copies a range and patches the copy: clocks move on by whole durations,
 * continuity counters by the packet counts from load, so load has to succeed first. The stored
 * recording itself stays as it was read.
 */
#include "mpeg_ts.h"

#include <algorithm>

namespace tavix::demo {

namespace {

constexpr qint64 clockWrap = qint64(1) << 33; // 90 kHz timestamps are 33 bits

int pidOf(const uchar *p)
{
    return ((p[1] & 0x1f) << 8) | p[2];
}

bool hasPayload(const uchar *p)
{
    return p[3] & 0x10;
}

// The length must be above zero before a caller may read the flags in p[5]; a field of length 0
// has none.
bool hasAdaptation(const uchar *p)
{
    return (p[3] & 0x20) && p[4] > 0;
}

// Offset of the payload in the packet, or packetSize when there is none.
int payloadStart(const uchar *p)
{
    if (!hasPayload(p))
        return TsLoop::packetSize;
    // The adaptation field adds its length byte and p[4] more bytes to the 4-byte header: p[4] = 7
    // puts the payload at 12.
    return (p[3] & 0x20) ? 5 + p[4] : 4;
}

// The 33 bits lie in groups of 3, 15 and 15 with a marker bit after each, which the masks and
// shifts drop.
qint64 readTimestamp(const uchar *p)
{
    return (qint64(p[0] & 0x0e) << 29) | (qint64(p[1]) << 22) | (qint64(p[2] & 0xfe) << 14) |
           (qint64(p[3]) << 7) | (qint64(p[4]) >> 1);
}

// The upper four bits of p[0] are kept because they tell a PTS from a DTS; the marker bits stay
// set.
void writeTimestamp(uchar *p, qint64 ts)
{
    p[0] = uchar((p[0] & 0xf1) | ((ts >> 29) & 0x0e));
    p[1] = uchar(ts >> 22);
    p[2] = uchar(((ts >> 14) & 0xfe) | 0x01);
    p[3] = uchar(ts >> 7);
    p[4] = uchar(((ts << 1) & 0xfe) | 0x01);
}

} // namespace

bool TsLoop::load(const QByteArray &recording, double durationSeconds)
{
    if (recording.isEmpty() || recording.size() % packetSize != 0)
        return false;
    m_data = recording;
    m_duration = durationSeconds;
    m_keyframes.clear();
    m_keyframeEnds.clear();
    m_tables.clear();
    m_payloadPackets.clear();
    const auto *bytes = reinterpret_cast<const uchar *>(m_data.constData());
    for (qsizetype offset = 0; offset < m_data.size(); offset += packetSize) {
        const uchar *p = bytes + offset;
        if (p[0] != 0x47)
            return false;
        const int pid = pidOf(p);
        if (pid == 0x1fff)
            continue;
        if (hasPayload(p))
            ++m_payloadPackets[pid];
        if (pid == 0)
            m_tables.append(offset);
        const bool unitStart = p[1] & 0x40;
        const int start = payloadStart(p);
        const bool videoStart = unitStart && start + 4 <= packetSize && p[start] == 0 &&
                                p[start + 1] == 0 && p[start + 2] == 1 &&
                                (p[start + 3] & 0xf0) == 0xe0;
        // Closing comes before opening: when two keyframes are adjacent, the packet that starts
        // the second also ends the first.
        if (videoStart && m_keyframeEnds.size() < m_keyframes.size())
            m_keyframeEnds.append(offset);
        // A video PES that begins in a packet flagged for random access starts a keyframe.
        if (videoStart && hasAdaptation(p) && (p[5] & 0x40))
            m_keyframes.append(offset);
    }
    // The last keyframe ends with the first video frame of the next pass.
    if (m_keyframeEnds.size() < m_keyframes.size() && !m_keyframes.isEmpty()) {
        for (qsizetype offset = 0; offset < m_data.size(); offset += packetSize) {
            const uchar *p = bytes + offset;
            const int start = payloadStart(p);
            if ((p[1] & 0x40) && pidOf(p) != 0x1fff && start + 4 <= packetSize && p[start] == 0 &&
                p[start + 1] == 0 && p[start + 2] == 1 && (p[start + 3] & 0xf0) == 0xe0) {
                // Adding the size places the end in the next pass: with 1880 bytes and the first
                // video frame at 376, it is 2256.
                m_keyframeEnds.append(m_data.size() + offset);
                break;
            }
        }
    }
    return !m_keyframes.isEmpty() && !m_tables.isEmpty() &&
           m_keyframeEnds.size() == m_keyframes.size();
}

qsizetype TsLoop::tableBefore(qsizetype offset) const
{
    // With tables at 0 and 1880, offset 1880 gives 1880 and offset 1692 gives 0.
    const auto it = std::upper_bound(m_tables.cbegin(), m_tables.cend(), offset);
    return it == m_tables.cbegin() ? 0 : *(it - 1);
}

QByteArray TsLoop::pass(qsizetype from, qsizetype to, qint64 pass) const
{
    // Both bounds must be multiples of packetSize, since the loop below expects a packet header at
    // every 188th byte of the copy.
    QByteArray out = m_data.mid(from, to - from);
    if (pass == 0)
        return out;
    // The duration is cut to whole ticks before multiplying, so each pass adds the same step: 20 s
    // is 1,800,000 ticks, and pass 3 shifts by 5,400,000.
    const qint64 shift = (qint64(m_duration * 90000.0) * pass) % clockWrap;
    auto *bytes = reinterpret_cast<uchar *>(out.data());
    for (qsizetype offset = 0; offset + packetSize <= out.size(); offset += packetSize) {
        uchar *p = bytes + offset;
        const int pid = pidOf(p);
        if (pid == 0x1fff)
            continue;
        if (hasPayload(p)) {
            // If a PID has 35 payload packets, pass 2 adds 70 % 16 = 6, and a counter of 12
            // becomes 18, stored as 2.
            const int counter = (p[3] & 0x0f) + int((m_payloadPackets.value(pid) * pass) % 16);
            p[3] = uchar((p[3] & 0xf0) | (counter & 0x0f));
        }
        if (hasAdaptation(p) && (p[5] & 0x10)) { // PCR: 33-bit base, 6 reserved, 9-bit ext
            uchar *pcr = p + 6;
            qint64 base = (qint64(pcr[0]) << 25) | (qint64(pcr[1]) << 17) | (qint64(pcr[2]) << 9) |
                          (qint64(pcr[3]) << 1) | (pcr[4] >> 7);
            base = (base + shift) % clockWrap;
            pcr[0] = uchar(base >> 25);
            pcr[1] = uchar(base >> 17);
            pcr[2] = uchar(base >> 9);
            pcr[3] = uchar(base >> 1);
            pcr[4] = uchar(((base & 1) << 7) | (pcr[4] & 0x7f));
        }
        const int start = payloadStart(p);
        // The 19 bytes are 9 of PES header and two timestamps of 5, so the writes below stay
        // inside the packet.
        if (!(p[1] & 0x40) || start + 19 > packetSize)
            continue;
        uchar *pes = p + start;
        if (pes[0] != 0 || pes[1] != 0 || pes[2] != 1)
            continue;
        const uchar stream = pes[3];
        if (!((stream >= 0xc0 && stream <= 0xef) || stream == 0xbd))
            continue;
        const int flags = pes[7] >> 6;
        if (flags & 0x2)
            writeTimestamp(pes + 9, (readTimestamp(pes + 9) + shift) % clockWrap);
        if (flags == 0x3)
            writeTimestamp(pes + 14, (readTimestamp(pes + 14) + shift) % clockWrap);
    }
    return out;
}

} // namespace tavix::demo
