/*
 * Passes groups through the frame encoders and decoders in memory to get what a sensor would hold,
 * then hashes the frames rebuilt from that image, so equal wire content gives equal fingerprints.
 */
#include "design_fingerprint.h"

#include "frame_codec.h"

#include <QCryptographicHash>

namespace fieldsmith {

QList<AreaGroup> wireImage(const QList<AreaGroup> &groups)
{
    QList<AreaGroup> source = groups;
    while (source.size() < AreaModel::GroupCount)
        source.append(AreaGroup());
    // All entries must exist beforehand, because applyAreaReply() refuses a group beyond the list.
    QList<AreaGroup> image;
    for (int g = 0; g < AreaModel::GroupCount; ++g)
        image.append(AreaGroup());
    for (int g = 0; g < AreaModel::GroupCount; ++g)
        applyAreaReply(decodeAreaReply(buildWAreaRequest(g, source[g])), image);
    applyCaseReply(decodeCaseReply(buildWCaseRequest(source)), image);
    return image;
}

QString designFingerprint(const Design &design)
{
    const QList<AreaGroup> image = wireImage(design.groups);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (int g = 0; g < AreaModel::GroupCount; ++g)
        hash.addData(buildWAreaRequest(g, image[g]));
    // The order of the frames is part of the fingerprint.
    hash.addData(buildWCaseRequest(image));
    hash.addData(buildWParaRequest(design.parameters));
    return QString::fromLatin1(hash.result().toHex().left(16));
}

} // namespace fieldsmith
