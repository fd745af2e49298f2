#include "platform/fenetres.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

// The frame of a window with a fixed border keeps the size of its contents;
// minimised, the frame hides them, and held to that size it would shrink to
// a sliver without its title bar. Seen before the frame acts on its new state.
class CadreFixe : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        auto* cadre = qobject_cast<QMdiSubWindow*>(objet);
        if (evenement->type() == QEvent::WindowStateChange && cadre && cadre->layout()) {
            if (cadre->isMinimized()) {
                cadre->layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
                cadre->setMinimumSize(0, 0);
                cadre->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            } else {
                cadre->layout()->setSizeConstraint(QLayout::SetFixedSize);
            }
        }
        return false;
    }
};

// The window of a control: the nearest window of the registry around it.
Fenetre* fenetreDe(QWidget* controle)
{
    for (QWidget* w = controle; w; w = w->parentWidget())
        if (auto* f = qobject_cast<Fenetre*>(w))
            return f;
    return nullptr;
}

bool contient(const QWidget& fenetre, const QWidget* controle)
{
    return controle && (controle == &fenetre || fenetre.isAncestorOf(controle));
}

// An entry box, as the navigator types in it: the text of a list is the list's.
QLineEdit* boiteDe(QObject* objet)
{
    auto* boite = qobject_cast<QLineEdit*>(objet);
    return boite && !qobject_cast<QComboBox*>(boite->parentWidget()) ? boite : nullptr;
}

} // namespace

// The frame of a child window takes the keyboard itself on a click where no
// control takes it, and would pass it to the control it last gave it to, which
// may not be the navigator's last. Only Tab going round keeps its way.
class ClavierDuCadre : public QObject
{
public:
    ClavierDuCadre(QMdiSubWindow* cadre, Fenetre& fenetre) : QObject(cadre), fenetre_(&fenetre) {}

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        if (evenement->type() == QEvent::FocusIn && fenetre_ && fenetre_->estChargee() && fenetre_->isVisible()) {
            const Qt::FocusReason raison = static_cast<QFocusEvent*>(evenement)->reason();
            if (raison != Qt::TabFocusReason && raison != Qt::BacktabFocusReason)
                registre().poser(*registre().champClavier(*fenetre_));
        }
        return QObject::eventFilter(objet, evenement);
    }

private:
    QPointer<Fenetre> fenetre_;
};

// Every entry box of every window, however the window made it, selects its
// whole text when the keyboard arrives, so that typing replaces it; within
// one showing of its window, the keyboard coming back to it finds it as it
// left it.
class ClavierDesBoites : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        const QEvent::Type type = evenement->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::KeyPress) {
            registre().boiteTouchee(objet, evenement);
            return type == QEvent::KeyPress && registre().repondreEntree(objet, static_cast<QKeyEvent*>(evenement));
        }
        if (type == QEvent::KeyRelease)
            registre().jugee_ = nullptr;
        if (type != QEvent::FocusIn && type != QEvent::FocusOut)
            return false;
        QLineEdit* boite = boiteDe(objet);
        Fenetre* fenetre = boite ? fenetreDe(boite) : nullptr;
        // A file dialog over the window has boxes of its own.
        if (!fenetre || !fenetre->isAncestorOf(boite))
            return false;
        const Qt::FocusReason raison = static_cast<QFocusEvent*>(evenement)->reason();
        if (type == QEvent::FocusOut)
            registre().boiteQuittee(*fenetre, *boite, raison);
        else
            registre().boiteAtteinte(*fenetre, *boite, raison);
        return false;
    }
};

void remettreCurseur(QLineEdit& champ, int curseur, int debut, int longueur)
{
    if (longueur > 0 && debut >= 0 && curseur == debut)
        champ.setSelection(debut + longueur, -longueur);
    else if (longueur > 0 && debut >= 0)
        champ.setSelection(debut, longueur);
    else
        champ.setCursorPosition(curseur);
}

DecisionFermeture demanderEnregistrement(const QString& question)
{
    switch (messageProgramme(question, BoutonsMessage::OuiNonAnnuler,
                                       IconeMessage::Avertissement)) {
    case ReponseMessage::Oui:
        return DecisionFermeture::AccordApresEnregistrement;
    case ReponseMessage::Non:
        return DecisionFermeture::Accord;
    default:
        return DecisionFermeture::Refus;
    }
}

Fenetre::Fenetre(QWidget* parent) : QWidget(parent)
{
    // Seen before the box itself, which drops its selection on losing the keyboard.
    static QPointer<ClavierDesBoites> boites;
    if (!boites) {
        boites = new ClavierDesBoites(qApp);
        qApp->installEventFilter(boites);
    }
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* maintenant) { registre().noterClavier(*this, maintenant); });
}

Fenetre::~Fenetre()
{
    registre().oublier(this);
}

void Fenetre::fermer()
{
    if (masqueeParFermer_)
        registre().masquer(*this);
    else
        registre().decharger(*this);
}

void Fenetre::definirBoutonsClavier(QPushButton* defaut, QPushButton* annulation)
{
    if (defaut_ && defaut_ != defaut)
        defaut_->setDefault(false);
    defaut_ = defaut;
    annulation_ = annulation;
    if (defaut)
        defaut->setDefault(true);
}

QPushButton* Fenetre::boutonDefaut() const
{
    return defaut_;
}

QPushButton* Fenetre::boutonAnnulation() const
{
    return annulation_;
}

void Fenetre::definirBoutonEntree(QWidget* controle, QPushButton* bouton)
{
    boutonsEntree_.insert(controle, bouton);
}

QPushButton* Fenetre::boutonEntree(const QWidget* controle) const
{
    if (auto* bouton = qobject_cast<QPushButton*>(const_cast<QWidget*>(controle)))
        return bouton;
    if (QPushButton* propre = boutonsEntree_.value(controle); propre && propre->isVisible() && propre->isEnabled())
        return propre;
    return defaut_;
}

void Fenetre::definirBordureFixe(bool minimiser)
{
    bordureFixe_ = true;
    Qt::WindowFlags drapeaux = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                               | Qt::WindowCloseButtonHint;
    if (minimiser)
        drapeaux |= Qt::WindowMinimizeButtonHint;
    setWindowFlags(drapeaux);
}

QWidget& Fenetre::cadre()
{
    if (auto* sousFenetre = qobject_cast<QMdiSubWindow*>(parentWidget()))
        return *sousFenetre;
    return *this;
}

DecisionFermeture Fenetre::Form_QueryUnload(RaisonFermeture)
{
    return DecisionFermeture::Accord;
}

bool Fenetre::event(QEvent* evenement)
{
    // Children of the MDI area learn their activation from the area instead:
    // every widget of the main window gets this event.
    if (evenement->type() == QEvent::WindowActivate && isWindow())
        registre().activation(*this);
    return QWidget::event(evenement);
}

void Fenetre::showEvent(QShowEvent* evenement)
{
    // Shown without the registry (a test, a direct show): still loaded first.
    if (!chargee_)
        registre().charger(*this);
    QWidget::showEvent(evenement);
}

void Fenetre::hideEvent(QHideEvent* evenement)
{
    QWidget::hideEvent(evenement);
    emit masquee();
}

void Fenetre::closeEvent(QCloseEvent* evenement)
{
    if (enDechargement_ || registre().decharger(*this, RaisonFermeture::CaseFermeture))
        evenement->accept();
    else
        evenement->ignore();
}

void Fenetre::keyPressEvent(QKeyEvent* evenement)
{
    const int cle = evenement->key();
    const bool entree = cle == Qt::Key_Return || cle == Qt::Key_Enter;
    if (!entree && cle != Qt::Key_Escape) {
        QWidget::keyPressEvent(evenement);
        return;
    }
    // Only the window the navigator sees and types in answers: a key that
    // reaches a hidden one, or one while the keyboard is in another, is dropped.
    QWidget* clavier = QApplication::focusWidget();
    if (!isVisible() || (clavier && !contient(*this, clavier))) {
        evenement->accept();
        return;
    }
    // Enter was answered where it was typed, if the window had a button for
    // it: here it comes from a control that let it through.
    if (entree || !annulation_) {
        QWidget::keyPressEvent(evenement);
        return;
    }
    if (annulation_->isVisible() && annulation_->isEnabled())
        annulation_->click();
    evenement->accept();
}

RegistreFenetres& registre()
{
    static RegistreFenetres instance;
    return instance;
}

void messageSurChamp(const QString& texte, const QObject* champ, IconeMessage icone)
{
    auto* controle = qobject_cast<QWidget*>(const_cast<QObject*>(champ));
    // Read before the message takes the keyboard: the window the navigator is in.
    const Fenetre* ici = fenetreDe(QApplication::focusWidget());
    const QPointer<QWidget> boite = controle;
    messageProgramme(texte, BoutonsMessage::Ok, icone);
    if (boite)
        registre().confier(*boite, !ici || ici == fenetreDe(boite));
}

void RegistreFenetres::definirZoneMdi(QMdiArea* zone)
{
    if (zone_)
        QObject::disconnect(zone_, &QMdiArea::subWindowActivated, zone_, nullptr);
    zone_ = zone;
    if (!zone)
        return;
    QObject::connect(zone, &QMdiArea::subWindowActivated, zone, [this](QMdiSubWindow* sousFenetre) {
        if (auto* f = sousFenetre ? qobject_cast<Fenetre*>(sousFenetre->widget()) : nullptr)
            activation(*f);
    });
}

void RegistreFenetres::enregistrer(const QString& nom, Fabrique fabrique)
{
    fabriques_.insert(nom, std::move(fabrique));
}

QStringList RegistreFenetres::enregistrees() const
{
    QStringList noms = fabriques_.keys();
    noms.sort();
    return noms;
}

Fenetre* RegistreFenetres::fenetre(const QString& nom)
{
    if (Fenetre* f = chargee(nom))
        return f;
    const auto fabrique = fabriques_.constFind(nom);
    if (fabrique == fabriques_.constEnd())
        return nullptr;
    Fenetre* f = (*fabrique)();
    f->possedee_ = true;
    f->setObjectName(nom);
    charger(*f);
    return f;
}

Fenetre* RegistreFenetres::chargee(const QString& nom) const
{
    for (const auto& f : chargees_)
        if (f && f->objectName() == nom)
            return f;
    return nullptr;
}

void RegistreFenetres::charger(Fenetre& fenetre)
{
    // The class name is the window's name for the registry and the language files.
    if (fenetre.objectName().isEmpty())
        fenetre.setObjectName(QString::fromLatin1(fenetre.metaObject()->className()));
    fenetre.chargee_ = true;
    chargees_.push_back(&fenetre);
    fenetre.Form_Load();
    // What a window holds once loaded, nobody gave.
    ouvrirBoites(fenetre);
}

void RegistreFenetres::chargerSiBesoin(Fenetre& fenetre)
{
    if (!fenetre.chargee_)
        charger(fenetre);
    placer(fenetre);
}

void RegistreFenetres::placer(Fenetre& fenetre)
{
    if (!fenetre.enfantMdi_ || !zone_ || fenetre.parentWidget())
        return;
    // The frame takes the window's own buttons; left alone, it would offer them all.
    Qt::WindowFlags drapeaux;
    if (fenetre.windowFlags() & Qt::CustomizeWindowHint)
        drapeaux = Qt::SubWindow | (fenetre.windowFlags() & ~Qt::WindowType_Mask);
    QMdiSubWindow* sousFenetre = zone_->addSubWindow(&fenetre, drapeaux);
    sousFenetre->installEventFilter(new ClavierDuCadre(sousFenetre, fenetre));
    if (fenetre.bordureFixe_ && sousFenetre->layout()) {
        sousFenetre->layout()->setSizeConstraint(QLayout::SetFixedSize);
        sousFenetre->installEventFilter(new CadreFixe(sousFenetre));
    }
    sousFenetre->adjustSize();
}

void RegistreFenetres::afficher(Fenetre& fenetre)
{
    montrer(fenetre, nullptr);
}

void RegistreFenetres::afficher(Fenetre& fenetre, QWidget& champ)
{
    montrer(fenetre, &champ);
}

void RegistreFenetres::montrer(Fenetre& fenetre, QWidget* champ)
{
    if (Fenetre* avant = fenetreDe(QApplication::focusWidget()); avant != &fenetre)
        fenetre.origine_ = avant;
    chargerSiBesoin(fenetre);
    champ = commencerAffichage(fenetre, champ);
    mettreDevant(fenetre);
    if (champ)
        arriver(fenetre, *champ);
}

QWidget* RegistreFenetres::commencerAffichage(Fenetre& fenetre, QWidget* champ)
{
    // Where the typing stood the time before is no place to come back to.
    ++fenetre.affichage_;
    fenetre.laissee_.reset();
    if (!champ)
        champ = premiereBoite(fenetre);
    if (champ)
        fenetre.dernierChamp_ = champ;
    return champ;
}

void RegistreFenetres::mettreDevant(Fenetre& fenetre)
{
    fenetre.show();
    QWidget& cadre = fenetre.cadre();
    cadre.show();
    if (auto* sousFenetre = qobject_cast<QMdiSubWindow*>(&cadre)) {
        // From a window of its own (the ephemerides table), the main window comes to the front.
        if (QWidget* principale = sousFenetre->window(); !principale->isActiveWindow())
            principale->activateWindow();
        zone_->setActiveSubWindow(sousFenetre);
    } else {
        fenetre.raise();
        fenetre.activateWindow();
    }
}

void RegistreFenetres::ramener(Fenetre& fenetre, QWidget* suite)
{
    // Closed or hidden meanwhile: nothing is left of where the task began.
    if (!fenetre.chargee_ || fenetre.isHidden() || fenetre.cadre().isHidden()) {
        montrer(fenetre, suite);
        return;
    }
    auto pret = [&](QWidget* w) {
        return w && fenetre.isAncestorOf(w) && w->isVisibleTo(&fenetre) && w->isEnabled();
    };
    if (!pret(suite))
        suite = nullptr;
    QWidget* champ = suite ? suite : pret(fenetre.derniereBoite_) ? fenetre.derniereBoite_.data() : nullptr;
    // Set first: the window's activation hands the keyboard there.
    if (champ)
        fenetre.dernierChamp_ = champ;
    mettreDevant(fenetre);
    if (suite)
        arriver(fenetre, *suite);
    else if (champ && QApplication::focusWidget() != champ)
        poser(*champ);
}

void RegistreFenetres::afficherDessous(Fenetre& fenetre, Fenetre& devant)
{
    if (&fenetre == &devant || !devant.chargee_ || devant.cadre().isHidden()) {
        montrer(fenetre, nullptr);
        return;
    }
    chargerSiBesoin(fenetre);
    commencerAffichage(fenetre, nullptr);
    fenetre.show();
    QWidget& cadre = fenetre.cadre();
    QWidget& cadreDevant = devant.cadre();
    cadre.show();
    if (cadre.parentWidget() == cadreDevant.parentWidget())
        cadre.stackUnder(&cadreDevant);
    // The frame may have made the new window the active one: the window in
    // front gets it back, with the keyboard where it stood.
    if (!contient(devant, QApplication::focusWidget())) {
        mettreDevant(devant);
        if (!contient(devant, QApplication::focusWidget()))
            poser(*champClavier(devant));
    }
}

void RegistreFenetres::arriver(Fenetre& fenetre, QWidget& champ)
{
    // Activation hands the keyboard back to whatever had it last, or to the
    // window itself, where typing would go nowhere. A window opened again
    // while the keyboard was in that field lands in it afresh all the same.
    if (champ.hasFocus())
        champ.clearFocus();
    fenetre.laissee_.reset();
    poser(champ);
}

void RegistreFenetres::poser(QWidget& champ)
{
    champ.setFocus(Qt::OtherFocusReason);
    posee_ = boiteDe(&champ);
}

void RegistreFenetres::confier(QWidget& champ, bool maintenant)
{
    Fenetre* fenetre = fenetreDe(&champ);
    // A box hidden or disabled meanwhile, or of a window gone, takes nothing.
    if (!fenetre || !fenetre->chargee_ || !contient(*fenetre, &champ) || !champ.isVisibleTo(fenetre)
        || !champ.isEnabled())
        return;
    fenetre->dernierChamp_ = &champ;
    if (QLineEdit* boite = boiteDe(&champ))
        fenetre->derniereBoite_ = boite;
    fenetre->laissee_.reset();
    if (maintenant && fenetre->isVisible())
        arriver(*fenetre, champ);
}

void RegistreFenetres::boiteTouchee(QObject* objet, QEvent* evenement)
{
    if (!posee_ || objet != posee_)
        return;
    QPointer<QLineEdit> boite = std::exchange(posee_, nullptr);
    // The navigator's first click in the box the window opened on is his way
    // into it, as a click into any other box is: typing replaces its text,
    // not the end of it. Later than the press, which places the cursor.
    const auto* souris = evenement->type() == QEvent::MouseButtonPress ? static_cast<QMouseEvent*>(evenement) : nullptr;
    if (souris && souris->button() == Qt::LeftButton && souris->modifiers() == Qt::NoModifier && boite->hasFocus())
        QTimer::singleShot(0, boite, [boite] {
            if (boite && boite->hasFocus())
                boite->selectAll();
        });
}

bool RegistreFenetres::repondreEntree(QObject* objet, QKeyEvent* evenement)
{
    if (evenement->key() != Qt::Key_Return && evenement->key() != Qt::Key_Enter)
        return false;
    // Judged once, where it first arrives, not again on its way up to the window.
    auto* controle = qobject_cast<QWidget*>(objet);
    if (!controle || std::exchange(jugee_, evenement) == evenement)
        return false;
    // An open list, a dialog of the window's own take their own Enter.
    Fenetre* fenetre = fenetreDe(controle);
    if (!fenetre || !contient(*fenetre, controle))
        return false;
    // Sent to the window itself, it is typed where the window's keyboard is.
    const QWidget* tapee = controle == fenetre && fenetre->focusWidget() ? fenetre->focusWidget() : controle;
    QPushButton* bouton = fenetre->boutonEntree(tapee);
    if (!bouton)
        return false;
    // The key is the window's: the box it was typed in does nothing more with it.
    evenement->accept();
    if (fenetre->isVisible() && bouton->isVisible() && bouton->isEnabled())
        bouton->click();
    return true;
}

QLineEdit* RegistreFenetres::premiereBoite(Fenetre& fenetre) const
{
    for (QWidget* w = fenetre.nextInFocusChain(); w && w != &fenetre; w = w->nextInFocusChain())
        if (QLineEdit* boite = boiteDe(w); boite && fenetre.isAncestorOf(boite) && boite->isVisibleTo(&fenetre)
                                           && boite->isEnabled() && !boite->isReadOnly()
                                           && (boite->focusPolicy() & Qt::TabFocus))
            return boite;
    return nullptr;
}

void RegistreFenetres::boiteQuittee(Fenetre& fenetre, QLineEdit& boite, Qt::FocusReason raison)
{
    if (posee_ == &boite)
        posee_ = nullptr;
    fenetre.laissee_.reset();
    // Still in the window (Tab, a click on another control): nothing to come back to.
    if (raison != Qt::PopupFocusReason && contient(fenetre, QApplication::focusWidget()))
        return;
    fenetre.laissee_ = Fenetre::PlaceBoite{&boite,
                                           changementsDe(boite),
                                           boite.cursorPosition(),
                                           boite.selectionStart(),
                                           int(boite.selectedText().size()),
                                           fenetre.affichageClavier_};
}

void RegistreFenetres::boiteAtteinte(Fenetre& fenetre, QLineEdit& boite, Qt::FocusReason raison)
{
    std::optional<Fenetre::PlaceBoite> retour = std::exchange(fenetre.laissee_, std::nullopt);
    fenetre.affichageClavier_ = fenetre.affichage_;
    // The keyboard that the program put in another box went elsewhere first:
    // that box is no longer where it lands.
    if (posee_ != &boite)
        posee_ = nullptr;
    // The navigator's own way in (Tab, a click, a shortcut) starts afresh, as
    // does a box the keyboard left in an earlier showing: the showing it was
    // left in, not the one when the desktop told of it, for a window hidden
    // and shown again at once hears of its going late.
    const bool revient = raison == Qt::ActiveWindowFocusReason || raison == Qt::PopupFocusReason
                         || raison == Qt::MenuBarFocusReason || raison == Qt::OtherFocusReason;
    if (!revient || !retour || retour->boite != &boite || retour->affichage != fenetre.affichage_)
        retour.reset();
    const ChangementsBoite changements = changementsDe(boite);
    if (retour && retour->changements == changements)
        remettreCurseur(boite, retour->curseur, retour->debut, retour->longueur);
    else if (!retour || changements.ecritures != retour->changements.ecritures)
        boite.selectAll();
    // Else the navigator's edit meanwhile (a paste from the box's own menu)
    // left the cursor where it stands.
    // However the program moved the keyboard here (a window's own command, a
    // full box going on), his first click in the box is his way into it.
    if (raison == Qt::OtherFocusReason)
        posee_ = &boite;
    // Later, the click that brought the keyboard places the cursor, and the
    // window's activation may write the box afresh: typing starts over.
    QTimer::singleShot(0, &boite, [boite = QPointer<QLineEdit>(&boite), raison, ecritures = changements.ecritures] {
        if (!boite || QApplication::focusWidget() != boite)
            return;
        if (raison == Qt::MouseFocusReason || changementsDe(*boite).ecritures != ecritures)
            boite->selectAll();
    });
}

void RegistreFenetres::afficherModal(Fenetre& fenetre)
{
    chargerSiBesoin(fenetre);
    fenetre.setWindowModality(Qt::ApplicationModal);
    QEventLoop boucle;
    QObject::connect(&fenetre, &Fenetre::masquee, &boucle, &QEventLoop::quit);
    QObject::connect(&fenetre, &QObject::destroyed, &boucle, &QEventLoop::quit);
    afficher(fenetre);
    if (fenetre.isVisible())
        boucle.exec();
}

void RegistreFenetres::masquer(Fenetre& fenetre)
{
    const bool tenait = cacher(fenetre);
    rendreClavier(fenetre, tenait);
}

bool RegistreFenetres::cacher(Fenetre& fenetre)
{
    QWidget& cadre = fenetre.cadre();
    const bool tenait = contient(cadre, QApplication::focusWidget());
    const QScopedValueRollback<bool> masquage(enMasquage_, true);
    // Taken out first: the toolkit would move the keyboard on inside the
    // frame that goes, and the frame would keep that control to hand the
    // keyboard back to, in a later showing, when the main window comes back
    // from a message.
    if (tenait)
        QApplication::focusWidget()->clearFocus();
    cadre.hide();
    return tenait;
}

void RegistreFenetres::rendreClavier(Fenetre& masquee, bool tenait)
{
    // Left to itself, the toolkit moves the keyboard on inside the hidden
    // frame, where Enter would still press the hidden window's buttons. When
    // every window goes, none is to be activated (and reloaded) on the way.
    if (!tenait || fermetureGenerale_)
        return;
    auto visible = [&](Fenetre* f) { return f && f != &masquee && f->chargee_ && f->isVisible() && f->isEnabled(); };
    // The window it came from, else the one the frame activated last.
    Fenetre* vers = masquee.origine_;
    if (!visible(vers)) {
        vers = nullptr;
        const QList<QMdiSubWindow*> ordre =
            zone_ ? zone_->subWindowList(QMdiArea::ActivationHistoryOrder) : QList<QMdiSubWindow*>();
        for (auto it = ordre.rbegin(); it != ordre.rend() && !vers; ++it)
            if (auto* f = qobject_cast<Fenetre*>((*it)->widget()); visible(f) && !(*it)->isMinimized())
                vers = f;
    }
    if (!vers) {
        // Nothing left to type in: the main window holds the keyboard.
        if (zone_)
            zone_->setFocus(Qt::OtherFocusReason);
        else if (QWidget* clavier = QApplication::focusWidget(); contient(masquee.cadre(), clavier))
            clavier->clearFocus();
        return;
    }
    if (auto* sousFenetre = qobject_cast<QMdiSubWindow*>(&vers->cadre())) {
        sousFenetre->window()->activateWindow();
        zone_->setActiveSubWindow(sousFenetre);
    } else {
        vers->raise();
        vers->activateWindow();
    }
    poser(*champClavier(*vers));
}

QWidget* RegistreFenetres::champClavier(Fenetre& fenetre)
{
    auto pret = [&](QWidget* w) { return contient(fenetre, w) && w->isVisible() && w->isEnabled(); };
    if (QWidget* dernier = fenetre.dernierChamp_; pret(dernier))
        return dernier;
    for (QWidget* w = fenetre.nextInFocusChain(); w && w != &fenetre; w = w->nextInFocusChain())
        if (pret(w) && (w->focusPolicy() & Qt::TabFocus))
            return w;
    return &fenetre;
}

void RegistreFenetres::noterClavier(Fenetre& fenetre, QWidget* controle)
{
    // While a frame goes, the toolkit moves the keyboard, not the navigator.
    if (enMasquage_ || !controle || controle == &fenetre || fenetreDe(controle) != &fenetre)
        return;
    fenetre.dernierChamp_ = controle;
    if (QLineEdit* boite = boiteDe(controle))
        fenetre.derniereBoite_ = boite;
}

bool RegistreFenetres::decharger(Fenetre& fenetre, RaisonFermeture raison, bool demander)
{
    if (fenetre.enDechargement_)
        return true;
    if (demander) {
        const DecisionFermeture decision = fenetre.Form_QueryUnload(raison);
        if (decision == DecisionFermeture::Refus)
            return false;
        if (decision == DecisionFermeture::AccordApresEnregistrement && !fenetre.Form_EnregistrerAvantFermeture())
            return false;
    }
    fenetre.enDechargement_ = true;
    fenetre.Form_Unload();
    oublier(&fenetre);
    fenetre.chargee_ = false;
    const bool tenait = cacher(fenetre);
    QWidget& cadre = fenetre.cadre();
    // Deferred: the unload often starts in one of the window's own handlers.
    if (&cadre != &fenetre) {
        if (!fenetre.possedee_)
            fenetre.setParent(nullptr);
        cadre.deleteLater();
    } else if (fenetre.possedee_) {
        fenetre.deleteLater();
    }
    // Once the window is gone: the one that gets the keyboard finds nothing of it.
    rendreClavier(fenetre, tenait);
    if (!fenetre.possedee_)
        fenetre.enDechargement_ = false;
    return true;
}

bool RegistreFenetres::decharger(const QString& nom)
{
    Fenetre* f = chargee(nom);
    return !f || decharger(*f);
}

bool RegistreFenetres::demanderFermeture()
{
    // Modal boxes run event loops: a window may go while the others are asked.
    std::vector<QPointer<Fenetre>> enfants;
    for (Fenetre* f : fenetresChargees())
        if (f->enfantMdi_)
            enfants.emplace_back(f);
    auto vivante = [](const QPointer<Fenetre>& f) { return f && f->chargee_; };

    std::vector<QPointer<Fenetre>> aEnregistrer;
    for (const QPointer<Fenetre>& f : enfants) {
        if (!vivante(f))
            continue;
        const DecisionFermeture decision = f->Form_QueryUnload(RaisonFermeture::FenetrePrincipale);
        if (decision == DecisionFermeture::Refus)
            return false;
        if (decision == DecisionFermeture::AccordApresEnregistrement)
            aEnregistrer.push_back(f);
    }
    for (const QPointer<Fenetre>& f : aEnregistrer)
        if (vivante(f) && !f->Form_EnregistrerAvantFermeture())
            return false;
    const QScopedValueRollback<bool> toutes(fermetureGenerale_, true);
    for (const QPointer<Fenetre>& f : enfants)
        if (vivante(f))
            decharger(*f, RaisonFermeture::FenetrePrincipale, false);
    return true;
}

void RegistreFenetres::dechargerTout()
{
    const QScopedValueRollback<bool> toutes(fermetureGenerale_, true);
    for (Fenetre* f : fenetresChargees())
        decharger(*f, RaisonFermeture::Code, false);
}

std::vector<Fenetre*> RegistreFenetres::fenetresChargees() const
{
    std::vector<Fenetre*> fenetres;
    for (const auto& f : chargees_)
        if (f)
            fenetres.push_back(f);
    return fenetres;
}

void RegistreFenetres::activation(Fenetre& fenetre)
{
    if (!fenetre.chargee_)
        return;
    // Left to the frame, the keyboard would land on the first or the last
    // control, by the way Tab last went round the window.
    if (!fenetre.isWindow() && fenetre.isVisible() && !contient(fenetre, QApplication::focusWidget()))
        poser(*champClavier(fenetre));
    fenetre.Form_Activate();
}

void RegistreFenetres::oublier(Fenetre* fenetre)
{
    std::erase_if(chargees_, [fenetre](const QPointer<Fenetre>& f) { return !f || f == fenetre; });
}
