#pragma once

#include <QString>

namespace mireka::bench {

// A reading dictionary near its size bound whose entries all share a first
// character: 116,507 entries of four characters, all starting with 東, in
// 1,048,563 bytes, as many as fit under the bound.
inline QString crowdedDictionary()
{
    static const QString alphabet = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    QString text;
    int entries = 0;
    for (QChar a : alphabet) {
        for (QChar b : alphabet) {
            for (QChar c : alphabet) {
                if (entries++ == 116507) {
                    return text;
                }
                text += QChar(u'東') + QString(a) + b + c + QStringLiteral("\tx\n");
            }
        }
    }
    return text;
}

} // namespace mireka::bench
