#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>

namespace tavix::demo {

// Just enough of MPEG-TS to loop a recording as an endless channel: where keyframes and
// programme tables are, and rewriting of clock and continuity fields so that the second pass
// through the recording continues the first instead of jumping back in time.
class TsLoop
{
public:
    static constexpr qsizetype packetSize = 188;

    // Reads the recording; false when it is not a whole number of TS packets.
    bool load(const QByteArray &recording, double durationSeconds);

    const QByteArray &data() const { return m_data; }
    double durationSeconds() const { return m_duration; }
    // Byte offsets of the packets that start a video keyframe, in order.
    const QList<qsizetype> &keyframes() const { return m_keyframes; }
    // For each keyframe, the offset of the packet that starts the next video frame (possibly
    // in the next pass, then beyond the end): a demuxer can hand the keyframe on only once
    // that packet has arrived.
    const QList<qsizetype> &keyframeEnds() const { return m_keyframeEnds; }
    // The offset of the last programme table (PAT) at or before offset, or 0: a receiver
    // joining there learns the streams before the first picture.
    qsizetype tableBefore(qsizetype offset) const;

    // Copies packets [from, to) of the loop's pass number `pass` (0 for the recording as is)
    // with their timestamps moved on by pass × duration and continuity counters carried on.
    QByteArray pass(qsizetype from, qsizetype to, qint64 pass) const;

private:
    QByteArray m_data;
    double m_duration = 0;
    QList<qsizetype> m_keyframes;
    QList<qsizetype> m_keyframeEnds;
    QList<qsizetype> m_tables;
    QHash<int, int> m_payloadPackets; // per PID, for continuity across passes
};

} // namespace tavix::demo
