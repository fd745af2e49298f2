#include "platform/services.h"

#include "platform/impression.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace {

class MessagesQt : public ServiceMessages
{
public:
    ReponseMessage afficher(const QString& titre, const QString& texte, BoutonsMessage boutons,
                            IconeMessage icone, std::optional<ReponseMessage> defaut, bool boutonsNommes) override
    {
        QMessageBox boite(QApplication::activeWindow());
        boite.setWindowTitle(titre.isEmpty() ? nomProgramme() : titre);
        // Two-line messages are joined with a lone CR, which a label does not break on.
        QString lignes = texte;
        lignes.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        boite.setText(lignes);
        boite.setIcon(iconeQt(icone));
        boite.setStandardButtons(boutonsQt(boutons));
        if (boutonsNommes)
            nommerEnFrancais(boite);
        if (defaut)
            boite.setDefaultButton(boutonQt(*defaut));
        boite.exec();
        switch (boite.standardButton(boite.clickedButton())) {
        case QMessageBox::Ok: return ReponseMessage::Ok;
        case QMessageBox::Yes: return ReponseMessage::Oui;
        case QMessageBox::No: return ReponseMessage::Non;
        default: return boutons == BoutonsMessage::Ok ? ReponseMessage::Ok : ReponseMessage::Annuler;
        }
    }

private:
    // The names the text gives the buttons, whatever the system's language.
    static void nommerEnFrancais(QMessageBox& boite)
    {
        static const std::pair<QMessageBox::StandardButton, const char*> noms[] = {
            {QMessageBox::Ok, "OK"}, {QMessageBox::Yes, "&Oui"}, {QMessageBox::No, "&Non"},
            {QMessageBox::Cancel, "Annuler"}};
        for (const auto& [bouton, nom] : noms)
            if (QAbstractButton* b = boite.button(bouton))
                b->setText(QString::fromUtf8(nom));
    }

    static QMessageBox::Icon iconeQt(IconeMessage icone)
    {
        switch (icone) {
        case IconeMessage::Information: return QMessageBox::Information;
        case IconeMessage::Question: return QMessageBox::Question;
        case IconeMessage::Avertissement: return QMessageBox::Warning;
        case IconeMessage::Critique: return QMessageBox::Critical;
        case IconeMessage::Aucune: break;
        }
        return QMessageBox::NoIcon;
    }

    static QMessageBox::StandardButton boutonQt(ReponseMessage reponse)
    {
        switch (reponse) {
        case ReponseMessage::Ok: return QMessageBox::Ok;
        case ReponseMessage::Annuler: return QMessageBox::Cancel;
        case ReponseMessage::Oui: return QMessageBox::Yes;
        case ReponseMessage::Non: return QMessageBox::No;
        }
        return QMessageBox::NoButton;
    }

    static QMessageBox::StandardButtons boutonsQt(BoutonsMessage boutons)
    {
        switch (boutons) {
        case BoutonsMessage::OkAnnuler: return QMessageBox::Ok | QMessageBox::Cancel;
        case BoutonsMessage::OuiNon: return QMessageBox::Yes | QMessageBox::No;
        case BoutonsMessage::OuiNonAnnuler: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case BoutonsMessage::Ok: break;
        }
        return QMessageBox::Ok;
    }
};

class HorlogeQt : public ServiceHorloge
{
public:
    QDateTime maintenant() override { return QDateTime::currentDateTime(); }
};

class FichiersQt : public ServiceFichiers
{
public:
    std::optional<QString> choisir(const DemandeFichier& demande) override
    {
        const QString depart = demande.dossier.isEmpty() || QFileInfo(demande.nom).isAbsolute()
            ? demande.nom
            : demande.dossier + u'/' + demande.nom;
        const QString filtre = filtreQt(demande.filtre);
        QString choisi = filtre.split(QStringLiteral(";;")).value(demande.entreeFiltre);
        const QString chemin = demande.mode == ModeFichier::Ouvrir
            ? QFileDialog::getOpenFileName(QApplication::activeWindow(), demande.titre, depart, filtre, &choisi)
            : QFileDialog::getSaveFileName(QApplication::activeWindow(), demande.titre, depart, filtre,
                                           &choisi, QFileDialog::DontConfirmOverwrite);
        if (chemin.isEmpty())
            return std::nullopt;
        return chemin;
    }
};

class PressePapiersQt : public ServicePressePapiers
{
public:
    void ecrireTexte(const QString& texte) override { QGuiApplication::clipboard()->setText(texte); }
    QString lireTexte() override { return QGuiApplication::clipboard()->text(); }
};

class AideQt : public ServiceAide
{
public:
    void afficher(const QString& fichier, int contexte) override
    {
        // The desktop's viewer takes no context: it opens the file at its start.
        Q_UNUSED(contexte);
        if (QFile::exists(fichier))
            QDesktopServices::openUrl(QUrl::fromLocalFile(fichier));
    }
    // Viewers of the desktop are separate programs that we cannot close.
    void fermerTout() override {}
};

// One service slot: the installed double, else the Qt implementation, made on
// first use and never destroyed (it may outlive the application object).
template <class Service, class Qt>
struct Emplacement
{
    Service* installe = nullptr;
    Service& actif()
    {
        if (installe)
            return *installe;
        static Service* defaut = new Qt;
        return *defaut;
    }
};

Emplacement<ServiceMessages, MessagesQt> messages;
Emplacement<ServiceHorloge, HorlogeQt> horloge;
Emplacement<ServiceFichiers, FichiersQt> fichiers;
Emplacement<ServiceImpression, ImprimanteQt> impression;
Emplacement<ServicePressePapiers, PressePapiersQt> pressePapiers;
Emplacement<ServiceAide, AideQt> aide;

}  // namespace

ServiceMessages& serviceMessages() { return messages.actif(); }
void installerServiceMessages(ServiceMessages* service) { messages.installe = service; }

ReponseMessage messageProgramme(const QString& texte, BoutonsMessage boutons, IconeMessage icone,
                                std::optional<ReponseMessage> defaut, bool boutonsNommes)
{
    return serviceMessages().afficher(nomProgramme(), texte, boutons, icone, defaut, boutonsNommes);
}

ReponseMessage messageProgramme(const QString& texte, IconeMessage icone)
{
    return messageProgramme(texte, BoutonsMessage::Ok, icone);
}

bool terminerImpression(const QString& echec)
{
    ServiceImpression& imprimante = serviceImpression();
    if (imprimante.terminer())
        return true;
    const QString raison = imprimante.raisonEchec();
    messageProgramme(raison.isEmpty() ? echec : echec + u'\n' + raison, IconeMessage::Critique);
    return false;
}

void afficherAide(const QString& fichier, int contexte)
{
    // The viewer would open nothing and say nothing: the navigator learns why here.
    if (!QFileInfo(fichier).isFile()) {
        messageProgramme(QStringLiteral("Le fichier d'aide n'a pas été trouvé :\n%1")
                             .arg(QDir::toNativeSeparators(fichier)),
                         IconeMessage::Information);
        return;
    }
    serviceAide().afficher(fichier, contexte);
}

ServiceHorloge& serviceHorloge() { return horloge.actif(); }
void installerServiceHorloge(ServiceHorloge* service) { horloge.installe = service; }
ServiceFichiers& serviceFichiers() { return fichiers.actif(); }
void installerServiceFichiers(ServiceFichiers* service) { fichiers.installe = service; }
ServiceImpression& serviceImpression() { return impression.actif(); }
void installerServiceImpression(ServiceImpression* service) { impression.installe = service; }
ServicePressePapiers& servicePressePapiers() { return pressePapiers.actif(); }
void installerServicePressePapiers(ServicePressePapiers* service) { pressePapiers.installe = service; }
ServiceAide& serviceAide() { return aide.actif(); }
void installerServiceAide(ServiceAide* service) { aide.installe = service; }

QString filtreQt(const QString& filtre)
{
    const QStringList parties = filtre.split(u'|');
    QStringList filtres;
    for (qsizetype i = 0; i + 1 < parties.size(); i += 2) {
        const QString motifs = u'(' + parties[i + 1].split(u';', Qt::SkipEmptyParts).join(u' ') + u')';
        QString description = parties[i].trimmed();
        // Qt reads the patterns from the brackets that end the description.
        if (!description.endsWith(motifs))
            description += u' ' + motifs;
        filtres << description;
    }
    return filtres.join(QStringLiteral(";;"));
}

namespace {
std::optional<QString> choisirEtRetenir(DialogueFichierCommun& dialogue, ModeFichier mode)
{
    const auto chemin = serviceFichiers().choisir(
        {mode, dialogue.titre, dialogue.filtre, dialogue.dossier, dialogue.nom, dialogue.entreeFiltre});
    if (chemin) {
        dialogue.nom = *chemin;
        dialogue.dossier = QFileInfo(*chemin).absolutePath();
    }
    return chemin;
}
}  // namespace

std::optional<QString> DialogueFichierCommun::ouvrir()
{
    return choisirEtRetenir(*this, ModeFichier::Ouvrir);
}

std::optional<QString> DialogueFichierCommun::enregistrer()
{
    return choisirEtRetenir(*this, ModeFichier::Enregistrer);
}
