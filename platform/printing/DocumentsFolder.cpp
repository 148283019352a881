/*
 * Asks Qt for the folder and adds a slash only where none ends it: "/home/u/Documents" becomes
 * "/home/u/Documents/", ready for a file name.
 */
#include "platform/printing/DocumentsFolder.h"

#include <QDir>
#include <QStandardPaths>

std::string DocumentsFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
    {
        folder = QDir::homePath() + QStringLiteral("/Documents");
    }
    std::string path = folder.toStdString();
    if (path.empty() || path.back() != '/')
    {
        path += '/';
    }
    return path;
}
