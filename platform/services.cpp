#include "platform/services.h"

#include "platform/impression.h"
#include "platform/texte8bits.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>
#include <QTextEdit>
#include <QUrl>
#include <QtMath>

#include <memory>

namespace {

// The text of a message box, broken at the box's edge: between words, and
// within a word too long for a line (a long file name), which a label never
// breaks, and cuts. Selectable, as the label was.
class TexteBoite : public QTextEdit
{
public:
    explicit TexteBoite(QWidget* parent) : QTextEdit(parent)
    {
        setObjectName(QStringLiteral("txtTexteBoite"));
        setReadOnly(true);
        setTextInteractionFlags(Qt::TextSelectableByMouse);
        // The buttons keep the keys: Enter, Escape, the mnemonics.
        setFocusPolicy(Qt::NoFocus);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        document()->setDocumentMargin(0);
        // Drawn on the box as a label is, in the label's colour.
        viewport()->setAutoFillBackground(false);
        QPalette couleurs = palette();
        for (const QPalette::ColorGroup groupe : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            couleurs.setBrush(groupe, QPalette::Text, couleurs.brush(groupe, QPalette::WindowText));
        setPalette(couleurs);
        QSizePolicy politique(QSizePolicy::Preferred, QSizePolicy::Preferred);
        politique.setHeightForWidth(true);
        setSizePolicy(politique);
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largeur) const override
    {
        const std::unique_ptr<QTextDocument> copie(document()->clone());
        copie->setTextWidth(qMax(1, largeur));
        return qCeil(copie->size().height());
    }
    // Its lines as written, up to the width where the box would have a label wrap.
    QSize minimumSizeHint() const override
    {
        const std::unique_ptr<QTextDocument> copie(document()->clone());
        copie->setTextWidth(-1);
        const int largeur = qMin(qCeil(copie->idealWidth()), qMin(screen()->availableGeometry().width() / 2, 500));
        return {largeur, heightForWidth(largeur)};
    }
    QSize sizeHint() const override { return minimumSizeHint(); }

    // The words selected, lines ending as written, to the program's clipboard;
    // nothing selected leaves the clipboard as it is.
    void copier() const
    {
        QString choix = textCursor().selectedText();
        choix.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
        if (!choix.isEmpty())
            servicePressePapiers().ecrireTexte(choix);
    }

protected:
    // The menu's Copy copies as the keys do.
    void contextMenuEvent(QContextMenuEvent* evenement) override
    {
        const std::unique_ptr<QMenu> menu(createStandardContextMenu(evenement->pos()));
        if (QAction* copie = menu->findChild<QAction*>(QStringLiteral("edit-copy"))) {
            copie->disconnect();
            connect(copie, &QAction::triggered, this, &TexteBoite::copier);
        }
        menu->exec(evenement->globalPos());
    }
};

// A message box that shows its text as plain text, whatever it holds (a file
// named "<b>x</b>" is no markup), through a TexteBoite in its label's place.
class BoiteMessage : public QMessageBox
{
public:
    explicit BoiteMessage(QWidget* parent) : QMessageBox(parent), texte_(new TexteBoite(this))
    {
        setTextFormat(Qt::PlainText);
    }

    void afficherTexte(const QString& texte)
    {
        setText(texte);
        texte_->setPlainText(texte);
    }

protected:
    // The text never has the focus: the box takes the keys that copy its words,
    // the keyboard's own Copy key too, which no key binding names.
    void keyPressEvent(QKeyEvent* evenement) override
    {
        if (evenement->matches(QKeySequence::Copy) || evenement->key() == Qt::Key_Copy)
            texte_->copier();
        else if (evenement->matches(QKeySequence::SelectAll))
            texte_->selectAll();
        else
            QMessageBox::keyPressEvent(evenement);
    }
    void showEvent(QShowEvent* evenement) override
    {
        placerTexte();
        QMessageBox::showEvent(evenement);
    }
    // A change of style lays the box out anew, with its label.
    void changeEvent(QEvent* evenement) override
    {
        QMessageBox::changeEvent(evenement);
        placerTexte();
    }

private:
    void placerTexte()
    {
        auto* etiquette = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"), Qt::FindDirectChildrenOnly);
        if (!etiquette || !layout() || layout()->indexOf(texte_) >= 0)
            return;
        delete layout()->replaceWidget(etiquette, texte_);
        etiquette->hide();
    }

    TexteBoite* texte_;
};

class MessagesQt : public ServiceMessages
{
public:
    ReponseMessage afficher(const QString& titre, const QString& texte, BoutonsMessage boutons,
                            IconeMessage icone, std::optional<ReponseMessage> defaut, bool boutonsNommes) override
    {
        BoiteMessage boite(QApplication::activeWindow());
        boite.setWindowTitle(titre.isEmpty() ? nomProgramme() : titre);
        // Two-line messages are joined with a lone CR, which a label does not break on.
        QString lignes = texte;
        lignes.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        boite.afficherTexte(lignes);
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
                             .arg(nomCite(fichier)),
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
std::optional<QString> choisirEtRetenir(DialogueFichierCommun& dialogue, ModeFichier mode,
                                        const QString& extension = {}, Qt::CaseSensitivity casse = Qt::CaseInsensitive)
{
    auto chemin = serviceFichiers().choisir(
        {mode, dialogue.titre, dialogue.filtre, dialogue.dossier, dialogue.nom, dialogue.entreeFiltre});
    if (chemin) {
        if (!chemin->endsWith(extension, casse))
            *chemin += extension;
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

std::optional<QString> DialogueFichierCommun::enregistrer(const QString& extension, Qt::CaseSensitivity casse)
{
    return choisirEtRetenir(*this, ModeFichier::Enregistrer, extension, casse);
}
