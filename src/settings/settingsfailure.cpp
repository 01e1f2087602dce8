/*
 * Builds the operator's message from a failure's number and description, and the failure numbered
 * 380 for a value that a control rejects.
 */
#include "settings/settingsfailure.h"

namespace mireka {

QString SettingsFailure::messageText() const
{
    return QStringLiteral("エラー Code:") + QString::number(number) + QStringLiteral("\r\n内容:") + description;
}

SettingsFailure invalidPropertyFailure(const QString &controlName)
{
    return {SettingsError::InvalidProperty, QStringLiteral("プロパティの値が無効です。(%1)").arg(controlName)};
}

} // namespace mireka
