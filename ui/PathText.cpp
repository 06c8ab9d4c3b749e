/*
 * Decodes native paths and raw file-name bytes into display text; only the Windows path branch
 * uses wide characters and native separators.
 */
#include "PathText.h"

#include <QDir>
#include <QFile>

QString PathText(const std::filesystem::path& path) {
#ifdef _WIN32
    return QDir::toNativeSeparators(QString::fromStdWString(path.wstring()));
#else
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
#endif
}

QString FileNameText(std::string_view name) {
    return QFile::decodeName(QByteArray(name.data(), static_cast<qsizetype>(name.size())));
}
