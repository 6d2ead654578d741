// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt_accessible.h"

#include <QMetaObject>

#include <algorithm>

#include "qt_window.h"

namespace forms::qt {

namespace {

// The size is passed along with the data, so the text needs no terminating zero and a zero byte
// inside it would not cut it short.
QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Qt calls a factory with the object's class name and then with those of its base classes, until
// one returns an interface. Answering only to the surface's exact class name, and with null
// otherwise, leaves the other widgets to Qt's own interfaces. Qt takes ownership of the interface
// returned here.
QAccessibleInterface* SurfaceFactory(const QString& className, QObject* object) {
  if (className != QLatin1String(TQtSurface::staticMetaObject.className())) return nullptr;
  TQtSurface* surface = qobject_cast<TQtSurface*>(object);
  return surface ? new TQtSurfaceAccessible(*surface) : nullptr;
}

// The surface's own interface, if Qt has made it (it does so only for an assistive technology).
TQtSurfaceAccessible* SurfaceInterface(TQtSurface& surface) {
  return dynamic_cast<TQtSurfaceAccessible*>(QAccessible::queryAccessibleInterface(&surface));
}

}  // namespace

void InstallAccessibleFactory() {
  // The static's initialiser runs once, so a second call installs nothing more. installFactory
  // returns void; the comma gives the initialiser its value.
  static const bool installed = (QAccessible::installFactory(SurfaceFactory), true);
  (void)installed;
}

void AccessibleNameChanged(TQtSurface& surface, int id) {
  // Asked before SurfaceInterface, because that query would itself have Qt make the interface.
  if (!QAccessible::isActive()) return;
  if (TQtSurfaceAccessible* window = SurfaceInterface(surface)) window->NameChanged(id);
}

// The announcer may keep the words even when none listens, for a screen reader that comes later.
void Announce(TQtSurface& surface, const TAnnouncement& announcement) {
  if (TQtSurfaceAccessible* window = SurfaceInterface(surface)) window->Announce(announcement);
}

// --- the window ---------------------------------------------------------------------------------

TQtSurfaceAccessible::TQtSurfaceAccessible(TQtSurface& surface) : QAccessibleWidget(&surface, QAccessible::Window) {}

TQtSurfaceAccessible::~TQtSurfaceAccessible() {
  // The announcer and the items hold references to this window, so their interfaces are deleted
  // while it still exists. Qt owns them, so each item goes by its registered id; the announcer's
  // destructor does the same for its own.
  announcer_.reset();
  for (const auto& [id, uniqueId] : items_) QAccessible::deleteAccessibleInterface(uniqueId);
}

TQtSurface* TQtSurfaceAccessible::Surface() const { return static_cast<TQtSurface*>(widget()); }

IAccessibleTree* TQtSurfaceAccessible::Tree() const {
  const TQtSurface* surface = Surface();
  return surface ? surface->AccessibleTree() : nullptr;
}

// The caption stays the window's title; a screen reader hears what the program is.
QString TQtSurfaceAccessible::text(QAccessible::Text t) const {
  const IAccessibleTree* tree = Tree();
  if (t == QAccessible::Name && tree) return FromUtf8(tree->AccessibleName());
  return QAccessibleWidget::text(t);
}

int TQtSurfaceAccessible::childCount() const {
  const IAccessibleTree* tree = Tree();
  // With 12 items and one child from the announcer this gives 13: the items are 0 to 11, the
  // announcer's child is 12. child and indexOfChild must keep the same numbering.
  return tree ? static_cast<int>(tree->ReadingOrder().size()) + Announcer().ChildCount() : 0;
}

QAccessibleInterface* TQtSurfaceAccessible::child(int index) const {
  const IAccessibleTree* tree = Tree();
  // A negative index has to stop here, before the cast to an unsigned type turns it into a huge
  // one.
  if (!tree || index < 0) return nullptr;
  const std::vector<int> order = tree->ReadingOrder();
  const auto at = static_cast<std::size_t>(index);
  if (at < order.size()) return Item(order[at]);
  // With 12 items, index 12 becomes the announcer's 0. An index past the end goes to the announcer
  // too, which answers null for it.
  return Announcer().Child(static_cast<int>(at - order.size()));
}

int TQtSurfaceAccessible::indexOfChild(const QAccessibleInterface* child) const {
  const IAccessibleTree* tree = Tree();
  if (!tree || !child) return -1;
  const std::vector<int> order = tree->ReadingOrder();
  if (const int own = Announcer().IndexOfChild(child); own >= 0) return static_cast<int>(order.size()) + own;
  const auto* item = dynamic_cast<const TQtItemAccessible*>(child);
  if (!item) return -1;
  // An item that has dropped out of the reading order still has its interface, but is no longer a
  // child: -1.
  const auto at = std::find(order.begin(), order.end(), item->Id());
  return at == order.end() ? -1 : static_cast<int>(at - order.begin());
}

QAccessibleInterface* TQtSurfaceAccessible::childAt(int x, int y) const {
  const TQtSurface* surface = Surface();
  const IAccessibleTree* tree = Tree();
  if (!surface || !tree) return nullptr;
  // The point comes in screen coordinates and goes through the widget's to the form's, the ones
  // ItemAt takes. Only the form's items can be hit, not the announcer's children.
  const QPoint at = surface->FormPoint(surface->mapFromGlobal(QPointF(x, y)));
  const int id = tree->ItemAt(at.x(), at.y());
  return id >= 0 ? Item(id) : nullptr;
}

// Keeps the id Qt registered, not a pointer, and looks the interface up by it. The same item thus
// yields the same interface for as long as the window's lives, even after the form has dropped the
// item; isValid then tells the difference.
TQtItemAccessible* TQtSurfaceAccessible::Item(int id) const {
  const auto known = items_.find(id);
  if (known != items_.end()) return static_cast<TQtItemAccessible*>(QAccessible::accessibleInterface(known->second));
  auto* item = new TQtItemAccessible(*this, id);
  items_.emplace(id, QAccessible::registerAccessibleInterface(item));
  return item;
}

IQtAnnouncer& TQtSurfaceAccessible::Announcer() const {
  if (!announcer_) announcer_ = MakeAnnouncer(*this);
  return *announcer_;
}

void TQtSurfaceAccessible::NameChanged(int id) {
  if (!Tree()) return;
  // An item has no QObject, so the event is built from its interface, which Item has registered by
  // then.
  QAccessibleEvent changed(Item(id), QAccessible::NameChanged);
  QAccessible::updateAccessibility(&changed);
}

void TQtSurfaceAccessible::Announce(const TAnnouncement& announcement) {
  // Once the form is gone the announcement is dropped, and the announcer neither keeps nor counts
  // it.
  if (Tree()) Announcer().Announce(announcement);
}

// --- one item -------------------------------------------------------------------------------------

std::optional<TAccessibleItem> TQtItemAccessible::Current() const {
  // Read anew for each question, so a change in the form shows at once. An empty result means that
  // the form is gone or has no such item, and each caller must handle it.
  const IAccessibleTree* tree = window_.Tree();
  return tree ? tree->Item(id_) : std::nullopt;
}

bool TQtItemAccessible::isValid() const { return window_.isValid() && Current().has_value(); }

QAccessibleInterface* TQtItemAccessible::parent() const { return const_cast<TQtSurfaceAccessible*>(&window_); }

QString TQtItemAccessible::text(QAccessible::Text t) const {
  const std::optional<TAccessibleItem> item = Current();
  if (!item) return {};
  switch (t) {
    case QAccessible::Name: return FromUtf8(item->Name);
    case QAccessible::Description: return FromUtf8(item->Description);
    default: return {};
  }
}

QRect TQtItemAccessible::rect() const {
  const std::optional<TAccessibleItem> item = Current();
  const TQtSurface* surface = window_.Surface();
  if (!item || !surface) return {};
  const QRect box = surface->WidgetBox(item->Box);   // at the density the form is drawn at
  // Only the corner is moved to screen coordinates; the size is the same in both.
  return QRect(surface->mapToGlobal(box.topLeft()), box.size());
}

QAccessible::Role TQtItemAccessible::role() const {
  const std::optional<TAccessibleItem> item = Current();
  if (!item) return QAccessible::NoRole;
  // A live label too: its changes are spoken through the announcer, not by the label itself.
  return item->Role == TAccessibleRole::PushButton ? QAccessible::Button : QAccessible::StaticText;
}

// The pupil never moves a keyboard focus onto an item: the keyboard enters nothing.
QAccessible::State TQtItemAccessible::state() const {
  QAccessible::State state;
  const std::optional<TAccessibleItem> item = Current();
  if (!item) {
    state.invalid = true;
    return state;
  }
  state.invisible = !item->Visible;
  state.offscreen = !item->Visible;
  state.disabled = !item->Enabled;
  state.focusable = false;
  return state;
}

void* TQtItemAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type != QAccessible::ActionInterface) return nullptr;
  const std::optional<TAccessibleItem> item = Current();
  // The cast matters: Qt gets a bare void pointer and reads it as the action interface, which is
  // the second base and lies at another address than the object itself.
  return item && item->Pressable ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
}

QStringList TQtItemAccessible::actionNames() const {
  const std::optional<TAccessibleItem> item = Current();
  return item && item->Pressable ? QStringList{pressAction()} : QStringList{};
}

void TQtItemAccessible::doAction(const QString& actionName) {
  TQtSurface* surface = window_.Surface();
  if (actionName != pressAction() || !surface) return;
  // The queued call must not hold the item, which may be deleted before it runs, so it takes a
  // copy of the id. With the surface as its context, Qt discards the call if the surface is
  // destroyed first; the tree is fetched only when the call runs, since the form may have gone in
  // between.
  const int id = id_;
  QMetaObject::invokeMethod(
      surface,
      [surface, id] {
        if (IAccessibleTree* tree = surface->AccessibleTree()) tree->Press(id);
      },
      Qt::QueuedConnection);
}

}  // namespace forms::qt
