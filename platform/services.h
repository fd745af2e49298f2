#pragma once
// Services that tests replace: every message box, file dialog, printing,
// clipboard, help and clock reading of the program goes through them.
#include <QDateTime>
#include <QImage>
#include <QString>

#include <optional>

class QObject;

enum class BoutonsMessage { Ok, OkAnnuler, OuiNon, OuiNonAnnuler };
enum class IconeMessage { Aucune, Information, Question, Avertissement, Critique };
enum class ReponseMessage { Ok, Annuler, Oui, Non };

class ServiceMessages
{
public:
    virtual ~ServiceMessages() = default;
    // Modal box; the answer is the button pressed (Annuler when closed otherwise).
    // The text shows as written, never as markup; a line too long for the box
    // breaks at its edge, within a word if it must.
    // `defaut` is the button that Enter presses; nothing: the box's first one.
    // Buttons read in the system's language, unless the text names them
    // (`boutonsNommes`: "Oui : ..."): then they read as the text does, in French.
    virtual ReponseMessage afficher(const QString& titre, const QString& texte,
                                    BoutonsMessage boutons = BoutonsMessage::Ok,
                                    IconeMessage icone = IconeMessage::Aucune,
                                    std::optional<ReponseMessage> defaut = std::nullopt,
                                    bool boutonsNommes = false) = 0;
};

class ServiceHorloge
{
public:
    virtual ~ServiceHorloge() = default;
    // The present instant, from one reading of the system clock. Its zone does
    // not matter: the program clock takes its UTC instant, and the computer's
    // offset from UTC is read from the system's local time.
    virtual QDateTime maintenant() = 0;
};

enum class ModeFichier { Ouvrir, Enregistrer };

// What a file dialog is asked to show.
struct DemandeFichier
{
    ModeFichier mode = ModeFichier::Ouvrir;
    QString titre;
    // Pairs "description|patterns", patterns separated by ';', as
    // "Fichiers astro (*.ast)|*.ast|Tous (*.*)|*.*"; empty for every file.
    QString filtre;
    QString dossier;  // start folder; empty for the dialog's own choice
    QString nom;      // file name proposed, or a full path
    int entreeFiltre = 0;  // the filter pair shown first, from 0
};

class ServiceFichiers
{
public:
    virtual ~ServiceFichiers() = default;
    // Modal open or save dialog: the full path chosen, nothing when cancelled.
    // A save never asks about an existing file itself: the callers do.
    virtual std::optional<QString> choisir(const DemandeFichier& demande) = 0;
};

// The printer, used as a document is built: a font, lines, pictures, then the end.
class ServiceImpression
{
public:
    virtual ~ServiceImpression() = default;
    // Font of the lines printed next; a face the system lacks falls back to a
    // fixed-pitch one.
    virtual void police(const QString& nom, double points) = 0;
    // One line of text below the previous one (an empty text is an empty line).
    virtual void ligne(const QString& texte) = 0;
    // A picture at the top left of the page, its size as on screen, or scaled
    // down to the page, proportions kept, when it would not fit.
    virtual void image(const QImage& image) = 0;
    // Ends the document and sends it; false when nothing could be printed.
    virtual bool terminer() = 0;
    // Why the last document did not go out, for the navigator: the file and
    // the system's reason when it went to a file; empty when there is nothing
    // more to say than that it failed.
    virtual QString raisonEchec() const { return {}; }
};

class ServicePressePapiers
{
public:
    virtual ~ServicePressePapiers() = default;
    // Replaces the text held by the clipboard.
    virtual void ecrireTexte(const QString& texte) = 0;
    virtual QString lireTexte() = 0;
};

class ServiceAide
{
public:
    virtual ~ServiceAide() = default;
    // Opens a help file at a context; a missing file does nothing.
    virtual void afficher(const QString& fichier, int contexte) = 0;
    // Closes every help window the program opened.
    virtual void fermerTout() = 0;
};

// A file dialog that keeps its filter, folder and file name from one use to
// the next, as a window's common dialog does.
struct DialogueFichierCommun
{
    QString titre;
    QString filtre;
    QString dossier;
    QString nom;
    int entreeFiltre = 0;
    // The path chosen (also kept as nom and dossier); nothing when cancelled.
    std::optional<QString> ouvrir();
    // The same for a save, `extension` added to a name that does not end
    // with it: the name kept is the one written, which the next use proposes.
    std::optional<QString> enregistrer(const QString& extension = {},
                                       Qt::CaseSensitivity casse = Qt::CaseInsensitive);
};

// Qt's filter text ("Fichiers astro (*.ast);;Tous (*.*)") of a filter in pairs.
QString filtreQt(const QString& filtre);

// The service in use; the Qt implementation unless a test installed another.
// Installing nullptr restores the Qt implementation. The caller keeps ownership.
ServiceMessages& serviceMessages();
void installerServiceMessages(ServiceMessages* service);
ServiceHorloge& serviceHorloge();
void installerServiceHorloge(ServiceHorloge* service);
ServiceFichiers& serviceFichiers();
void installerServiceFichiers(ServiceFichiers* service);
ServiceImpression& serviceImpression();
void installerServiceImpression(ServiceImpression* service);
ServicePressePapiers& servicePressePapiers();
void installerServicePressePapiers(ServicePressePapiers* service);
ServiceAide& serviceAide();
void installerServiceAide(ServiceAide* service);

// The program's name, title of its message boxes.
inline QString nomProgramme() { return QStringLiteral("Stellavigant"); }

// A box titled with the program's name, as every window's messages are.
ReponseMessage messageProgramme(const QString& texte, BoutonsMessage boutons = BoutonsMessage::Ok,
                                IconeMessage icone = IconeMessage::Aucune,
                                std::optional<ReponseMessage> defaut = std::nullopt, bool boutonsNommes = false);
ReponseMessage messageProgramme(const QString& texte, IconeMessage icone);
// The message of a check that refuses what the box `champ` holds, naming it:
// once the message is closed, the box has the keyboard when its window is the
// one the navigator is in, else it waits there for him (the window registry's
// confier). Without a box, a message like any other.
void messageSurChamp(const QString& texte, const QObject* champ, IconeMessage icone = IconeMessage::Aucune);

// Opens a help file at a context through serviceAide(); a file that is not
// there is said, with the place where it was looked for.
void afficherAide(const QString& fichier, int contexte);

// Ends the printed document; when it did not go out, says `echec` ("Le journal
// n'a pas pu être imprimé.") and why. False then.
bool terminerImpression(const QString& echec);
