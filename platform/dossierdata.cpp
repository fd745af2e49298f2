#include "platform/dossierdata.h"

#include "platform/programme.h"

#include <QDir>
#include <QFileInfo>

QString dossierData()
{
    return QDir(dossierProgramme()).filePath(QStringLiteral("data"));
}

bool creerDossierData()
{
    // Any entry of that name counts, as a file there would make the folder impossible anyway.
    if (QFileInfo::exists(dossierData()))
        return true;
    return QDir().mkpath(dossierData());
}
