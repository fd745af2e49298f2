#pragma once
// Services that tests replace: every message box, file dialog, printing,
// clipboard, help and clock reading of the program goes through them.
#include <QDateTime>
#include <QString>

enum class BoutonsMessage { Ok, OkAnnuler, OuiNon, OuiNonAnnuler };
enum class IconeMessage { Aucune, Information, Question, Avertissement, Critique };
enum class ReponseMessage { Ok, Annuler, Oui, Non };

class ServiceMessages
{
public:
    virtual ~ServiceMessages() = default;
    // Modal box; the answer is the button pressed (Annuler when closed otherwise).
    virtual ReponseMessage afficher(const QString& titre, const QString& texte,
                                    BoutonsMessage boutons = BoutonsMessage::Ok,
                                    IconeMessage icone = IconeMessage::Aucune) = 0;
};

class ServiceHorloge
{
public:
    virtual ~ServiceHorloge() = default;
    // Local date and time of day, from one reading of the system clock.
    virtual QDateTime maintenant() = 0;
};

// The service in use; the Qt implementation unless a test installed another.
// Installing nullptr restores the Qt implementation. The caller keeps ownership.
ServiceMessages& serviceMessages();
void installerServiceMessages(ServiceMessages* service);
ServiceHorloge& serviceHorloge();
void installerServiceHorloge(ServiceHorloge* service);

// The program's name, title of its message boxes.
inline QString nomProgramme() { return QStringLiteral("Stellavigant"); }
