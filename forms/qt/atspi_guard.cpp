// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "atspi_guard.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QPointer>
#include <QRect>
#include <QTimer>

#include <cstdio>

namespace forms::qt {

namespace {

// Qt's accessibility connection, by the name Qt gives it, and the subtree its bridge answers.
constexpr char kConnectionName[] = "a11y";
constexpr char kSubtree[] = "/org/a11y/atspi/accessible";
constexpr char kRootPath[] = "/org/a11y/atspi/accessible/root";
constexpr char kNullPath[] = "/org/a11y/atspi/null";
constexpr char kRegistry[] = "org.a11y.atspi.Registry";

constexpr char kAccessible[] = "org.a11y.atspi.Accessible";
constexpr char kApplication[] = "org.a11y.atspi.Application";
constexpr char kComponent[] = "org.a11y.atspi.Component";
constexpr char kAction[] = "org.a11y.atspi.Action";
constexpr char kText[] = "org.a11y.atspi.Text";
constexpr char kProperties[] = "org.freedesktop.DBus.Properties";
constexpr char kIntrospectable[] = "org.freedesktop.DBus.Introspectable";
constexpr char kPeer[] = "org.freedesktop.DBus.Peer";

// AT-SPI's coordinate types: relative to the screen, the object's window, its parent.
constexpr uint kScreenCoords = 0;
constexpr uint kWindowCoords = 1;
constexpr uint kParentCoords = 2;

// Which of Qt's bridges advertise a member in their introspection: every one, those from Qt 6.8 on,
// or none (answered all the same). The guard answers every member of its
// tables on every Qt line (a bridge that lacks one answers with an error);
// tests/e2e/bus_messages.py reads these tables and compares them with the running bridge's
// introspection.
enum class TAdvertised { Always, Since68, Never };

// One method of the interfaces the program's objects have: the arguments it takes, and which of
// them is a coordinate type (-1: none).
struct TMethod {
  const char* Interface;
  const char* Member;
  const char* Signature;
  int CoordType;
  TAdvertised Advertised = TAdvertised::Always;
};
constexpr TMethod kMethods[] = {
    {kAccessible, "GetChildAtIndex", "i", -1},
    {kAccessible, "GetChildren", "", -1},
    {kAccessible, "GetIndexInParent", "", -1},
    {kAccessible, "GetRelationSet", "", -1},
    {kAccessible, "GetRole", "", -1},
    {kAccessible, "GetRoleName", "", -1},
    {kAccessible, "GetLocalizedRoleName", "", -1},
    {kAccessible, "GetState", "", -1},
    {kAccessible, "GetAttributes", "", -1},
    {kAccessible, "GetApplication", "", -1},
    {kAccessible, "GetAccessibleId", "", -1, TAdvertised::Since68},
    {kAccessible, "GetInterfaces", "", -1, TAdvertised::Never},   // libatspi asks each object
    {kApplication, "GetLocale", "u", -1},
    {kApplication, "GetApplicationBusAddress", "", -1},
    {kComponent, "Contains", "iiu", 2},
    {kComponent, "GetAccessibleAtPoint", "iiu", 2},
    {kComponent, "GetExtents", "u", 0},
    {kComponent, "GetPosition", "u", 0},
    {kComponent, "GetSize", "", -1},
    {kComponent, "GetLayer", "", -1},
    {kComponent, "GetMDIZOrder", "", -1},
    {kComponent, "GrabFocus", "", -1},
    {kComponent, "GetAlpha", "", -1},
    {kComponent, "SetExtents", "iiiiu", -1},
    {kComponent, "SetPosition", "iiu", -1},
    {kComponent, "SetSize", "ii", -1},
    {kAction, "GetDescription", "i", -1},
    {kAction, "GetName", "i", -1},
    {kAction, "GetKeyBinding", "i", -1},
    {kAction, "GetActions", "", -1},
    {kAction, "DoAction", "i", -1},
    // The announcer's written line, the announcement as the screen writes it, which a screen reader
    // shows on a braille display; no place on screen, so the coordinates pass to the bridge as they are.
    {kText, "GetText", "ii", -1},
    {kText, "SetCaretOffset", "i", -1},
    {kText, "GetTextBeforeOffset", "iu", -1},
    {kText, "GetTextAtOffset", "iu", -1},
    {kText, "GetTextAfterOffset", "iu", -1},
    {kText, "GetCharacterAtOffset", "i", -1},
    {kText, "GetAttributeValue", "is", -1},
    {kText, "GetAttributes", "i", -1},
    {kText, "GetDefaultAttributes", "", -1},
    {kText, "GetCharacterExtents", "iu", -1},
    {kText, "GetOffsetAtPoint", "iiu", -1},
    {kText, "GetNSelections", "", -1},
    {kText, "GetSelection", "i", -1},
    {kText, "AddSelection", "ii", -1},
    {kText, "RemoveSelection", "i", -1},
    {kText, "SetSelection", "iii", -1},
    {kText, "GetRangeExtents", "iiu", -1},
    {kText, "GetBoundedRanges", "iiiiuuu", -1},
    {kText, "GetAttributeRun", "ib", -1},
    {kText, "GetDefaultAttributeSet", "", -1},
    {kText, "GetStringAtOffset", "iu", -1, TAdvertised::Since68},
    {kText, "ScrollSubstringTo", "iiu", -1, TAdvertised::Since68},
    {kIntrospectable, "Introspect", "", -1},
    {kPeer, "Ping", "", -1},           // (libdbus answers these before any object hears of them)
    {kPeer, "GetMachineId", "", -1},
};

// One property Qt's bridge has, of those interfaces.
struct TProperty {
  const char* Interface;
  const char* Name;
  bool Writable;
  TAdvertised Advertised = TAdvertised::Always;
};
constexpr TProperty kPropertyTable[] = {
    {kAccessible, "Name", false},
    {kAccessible, "Description", false},
    {kAccessible, "HelpText", false, TAdvertised::Since68},
    {kAccessible, "Parent", false},
    {kAccessible, "ChildCount", false},
    {kAction, "NActions", false},
    {kApplication, "ToolkitName", false},
    {kApplication, "Version", false},
    {kApplication, "Id", true},
    {kText, "CharacterCount", false},
    {kText, "CaretOffset", false},
};

// What a Properties call takes.
struct TPropertyCall {
  const char* Member;
  const char* Signature;
};
constexpr TPropertyCall kPropertyCalls[] = {{"Get", "ss"}, {"Set", "ssv"}, {"GetAll", "s"}};

const TMethod* FindMethod(const QString& interface, const QString& member) {
  for (const TMethod& method : kMethods)
    if (interface == QLatin1String(method.Interface) && member == QLatin1String(method.Member)) return &method;
  return nullptr;
}

const TProperty* FindProperty(const QString& interface, const QString& name) {
  for (const TProperty& property : kPropertyTable)
    if (interface == QLatin1String(property.Interface) && name == QLatin1String(property.Name)) return &property;
  return nullptr;
}

bool KnownInterface(const QString& interface) {
  for (const TMethod& method : kMethods)
    if (interface == QLatin1String(method.Interface)) return true;
  return false;
}

// The object a path names, as Qt's bridge names them; null for any other path or a dead object.
QAccessibleInterface* ObjectAt(const QString& path) {
  QAccessibleInterface* object = nullptr;
  const QString prefix = QLatin1String(kSubtree) + QLatin1Char('/');
  if (path == QLatin1String(kRootPath)) {
    object = QAccessible::queryAccessibleInterface(QCoreApplication::instance());
  } else if (path.startsWith(prefix)) {
    bool number = false;
    const QAccessible::Id id = path.mid(prefix.size()).toUInt(&number);
    if (number) object = QAccessible::accessibleInterface(id);
  }
  return object && object->isValid() ? object : nullptr;
}

// The path Qt's bridge gives an object.
QString PathOf(QAccessibleInterface* object) {
  if (!object || !object->isValid()) return QLatin1String(kNullPath);
  if (object->role() == QAccessible::Application) return QLatin1String(kRootPath);
  return QLatin1String(kSubtree) + QLatin1Char('/') + QString::number(QAccessible::uniqueId(object));
}

// The window or dialog an object is in (itself, if it is one); null for the application.
QAccessibleInterface* WindowOf(QAccessibleInterface* object) {
  for (QAccessibleInterface* at = object; at; at = at->parent())
    if (at->role() == QAccessible::Window || at->role() == QAccessible::Dialog) return at;
  return nullptr;
}

// An object reference as AT-SPI writes it: (so), the bus name and the path.
QVariant ObjectReference(const QDBusConnection& connection, const QString& path) {
  QDBusArgument reference;
  reference.beginStructure();
  reference << connection.baseService() << QDBusObjectPath(path);
  reference.endStructure();
  return QVariant::fromValue(reference);
}

// One range of text as AT-SPI's Text.GetBoundedRanges answers it: (start, end, text, value), (iisv).
struct TTextRange {
  int Start = 0;
  int End = 0;
  QString Text;
  QDBusVariant Value;
};

QDBusArgument& operator<<(QDBusArgument& argument, const TTextRange& range) {
  argument.beginStructure();
  argument << range.Start << range.End << range.Text << range.Value;
  argument.endStructure();
  return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, TTextRange& range) {
  argument.beginStructure();
  argument >> range.Start >> range.End >> range.Text >> range.Value;
  argument.endStructure();
  return argument;
}

// No ranges, as a(iisv).
QVariant NoTextRanges() {
  // The range and the list, each: Qt 6.8 does not register a list's element with the list.
  static const QMetaType registered = (qDBusRegisterMetaType<TTextRange>(), qDBusRegisterMetaType<QList<TTextRange>>());
  (void)registered;
  return QVariant::fromValue(QList<TTextRange>());
}

// A box as AT-SPI writes it: (iiii).
QVariant Box(const QRect& box) {
  QDBusArgument written;
  written.beginStructure();
  written << box.x() << box.y() << box.width() << box.height();
  written.endStructure();
  return QVariant::fromValue(written);
}

// Answers a call with an error, the call being dealt with.
bool Refuse(const QDBusMessage& message, const QDBusConnection& connection, QDBusError::ErrorType type,
            const QString& text) {
  connection.send(message.createErrorReply(type, text));
  return true;
}

// A call of this program to its own object, answered in place by the bridge (QtDBus delivers a
// call to the connection's own name without the bus).
QDBusMessage CallSelf(const QDBusConnection& connection, const QString& path, const char* interface,
                      const char* member, const QVariantList& arguments) {
  QDBusMessage call =
      QDBusMessage::createMethodCall(connection.baseService(), path, QLatin1String(interface), QLatin1String(member));
  call.setArguments(arguments);
  return connection.call(call, QDBus::Block);
}

// Stands in front of Qt's bridge on the bus: passes on only the calls whose arguments are what the
// bridge reads (an action's index among the object's actions), answers Properties.GetAll, a Set,
// the application's own bus address and the boxes relative to a window or a parent itself, and
// refuses the rest with an error.
class TAtspiGuard final : public QDBusVirtualObject {
 public:
  explicit TAtspiGuard(QDBusVirtualObject* bridge) : QDBusVirtualObject(bridge), bridge_(bridge) {}

  QString introspect(const QString& path) const override { return bridge_ ? bridge_->introspect(path) : QString(); }
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

 private:
  bool Properties(const QDBusMessage& message, const QDBusConnection& connection);
  bool Relative(QAccessibleInterface& object, const QDBusMessage& message, const QDBusConnection& connection,
                const TMethod& method, uint coordType);

  QPointer<QDBusVirtualObject> bridge_;
};

bool TAtspiGuard::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
  if (!bridge_) return false;
  QAccessibleInterface* object = ObjectAt(message.path());
  if (!object)
    return Refuse(message, connection, QDBusError::UnknownObject, QStringLiteral("No object at ") + message.path());
  const QString interface = message.interface();
  if (interface == QLatin1String(kProperties)) return Properties(message, connection);

  const TMethod* method = FindMethod(interface, message.member());
  if (!method) {
    if (KnownInterface(interface))
      return Refuse(message, connection, QDBusError::UnknownMethod, QStringLiteral("No method ") + message.member());
    return Refuse(message, connection, QDBusError::UnknownInterface, QStringLiteral("No interface ") + interface);
  }
  if (message.signature() != QLatin1String(method->Signature))
    return Refuse(message, connection, QDBusError::InvalidArgs,
                  message.member() + QStringLiteral(" takes (") + QLatin1String(method->Signature) +
                      QStringLiteral(")"));
  if (interface == QLatin1String(kAction) && message.signature() == QLatin1String("i")) {
    const QDBusMessage count =
        CallSelf(connection, message.path(), kProperties, "Get", {QLatin1String(kAction), QStringLiteral("NActions")});
    if (count.type() != QDBusMessage::ReplyMessage || count.arguments().isEmpty())
      return Refuse(message, connection, QDBusError::UnknownInterface, QStringLiteral("No interface ") + interface);
    const int index = message.arguments().at(0).toInt();
    if (index < 0 || index >= qvariant_cast<QDBusVariant>(count.arguments().at(0)).variant().toInt())
      return Refuse(message, connection, QDBusError::InvalidArgs, QStringLiteral("No action %1").arg(index));
  }
  // The program has no bus of its own for assistive technologies to reach it on directly; Qt's
  // bridges advertise the call but answer none.
  if (message.member() == QLatin1String("GetApplicationBusAddress")) {
    connection.send(message.createReply(QString()));
    return true;
  }
  // Qt 6.4's bridge cannot send its answer to GetBoundedRanges (a list of a type it never registered
  // with D-Bus), and the caller would wait in vain. The only text there is, the announcer's written
  // line, has no place on screen: no range lies in any box.
  if (interface == QLatin1String(kText) && message.member() == QLatin1String("GetBoundedRanges")) {
    connection.send(message.createReply(NoTextRanges()));
    return true;
  }
  if (method->CoordType >= 0) {
    const uint coordType = message.arguments().at(method->CoordType).toUInt();
    if (coordType != kScreenCoords && coordType != kWindowCoords && coordType != kParentCoords)
      return Refuse(message, connection, QDBusError::InvalidArgs, QStringLiteral("No such coordinate type"));
    if (coordType != kScreenCoords) return Relative(*object, message, connection, *method, coordType);
  }
  return bridge_->handleMessage(message, connection);
}

// Get and Set pass on for a property the object has; GetAll is answered here, from the bridge's
// answer to a Get of each of the interface's properties.
bool TAtspiGuard::Properties(const QDBusMessage& message, const QDBusConnection& connection) {
  const QString member = message.member();
  const TPropertyCall* call = nullptr;
  for (const TPropertyCall& known : kPropertyCalls)
    if (member == QLatin1String(known.Member)) call = &known;
  if (!call) return Refuse(message, connection, QDBusError::UnknownMethod, QStringLiteral("No method ") + member);
  if (message.signature() != QLatin1String(call->Signature))
    return Refuse(message, connection, QDBusError::InvalidArgs,
                  member + QStringLiteral(" takes (") + QLatin1String(call->Signature) + QStringLiteral(")"));

  const QString path = message.path();
  const QString interface = message.arguments().at(0).toString();
  const QDBusMessage has = CallSelf(connection, path, kAccessible, "GetInterfaces", {});
  const QStringList interfaces = has.arguments().isEmpty() ? QStringList() : has.arguments().at(0).toStringList();
  if (!KnownInterface(interface) || !interfaces.contains(interface))
    return Refuse(message, connection, QDBusError::UnknownInterface, QStringLiteral("No interface ") + interface);

  if (member == QLatin1String("GetAll")) {
    QVariantMap all;
    for (const TProperty& property : kPropertyTable) {
      if (interface != QLatin1String(property.Interface)) continue;
      const QDBusMessage value =
          CallSelf(connection, path, kProperties, "Get", {interface, QLatin1String(property.Name)});
      if (value.type() == QDBusMessage::ReplyMessage && !value.arguments().isEmpty())
        all.insert(QLatin1String(property.Name), qvariant_cast<QDBusVariant>(value.arguments().at(0)).variant());
    }
    connection.send(message.createReply(QVariant::fromValue(all)));
    return true;
  }

  const QString name = message.arguments().at(1).toString();
  const TProperty* property = FindProperty(interface, name);
  if (!property) return Refuse(message, connection, QDBusError::UnknownProperty, QStringLiteral("No property ") + name);
  if (member == QLatin1String("Set") && !property->Writable)
    return Refuse(message, connection, QDBusError::PropertyReadOnly, name + QStringLiteral(" is read-only"));
  const bool handled = bridge_->handleMessage(message, connection);
  // Qt's bridges take a property's new value without a word: the caller that waits is answered here.
  if (handled && member == QLatin1String("Set") && message.isReplyRequired()) connection.send(message.createReply());
  return handled;
}

// A box or a point relative to the object's window or parent: the screen's, less that one's
// top-left corner.
bool TAtspiGuard::Relative(QAccessibleInterface& object, const QDBusMessage& message,
                           const QDBusConnection& connection, const TMethod& method, uint coordType) {
  QAccessibleInterface* frame = coordType == kWindowCoords ? WindowOf(&object) : object.parent();
  const QPoint origin = frame ? frame->rect().topLeft() : QPoint();
  const QRect box = object.rect().translated(-origin);
  const QList<QVariant> arguments = message.arguments();
  const QLatin1String member(method.Member);
  if (member == QLatin1String("GetExtents")) {
    connection.send(message.createReply(Box(box)));
  } else if (member == QLatin1String("GetPosition")) {
    connection.send(message.createReply(QVariantList{box.x(), box.y()}));
  } else if (member == QLatin1String("Contains")) {
    connection.send(message.createReply(box.contains(arguments.at(0).toInt(), arguments.at(1).toInt())));
  } else {  // GetAccessibleAtPoint: the deepest object there, as the bridge looks for it
    const QPoint at = QPoint(arguments.at(0).toInt(), arguments.at(1).toInt()) + origin;
    QAccessibleInterface* found = nullptr;
    for (QAccessibleInterface* child = object.childAt(at.x(), at.y()); child; child = child->childAt(at.x(), at.y()))
      found = child;
    connection.send(message.createReply(ObjectReference(connection, PathOf(found))));
  }
  return true;
}

// A new registry knows no programs: the program embeds itself in it as Qt's bridge did at start.
void EmbedAgain(const QDBusConnection& connection) {
  QDBusMessage embed = QDBusMessage::createMethodCall(QLatin1String(kRegistry), QLatin1String(kRootPath),
                                                      QStringLiteral("org.a11y.atspi.Socket"), QStringLiteral("Embed"));
  embed << ObjectReference(connection, QLatin1String(kRootPath));
  connection.asyncCall(embed);
}

// Says once, on stderr, that the guard could not take the bridge's place: the program goes on with
// Qt's bridge as it is, which a malformed call can end. False, for the caller to return.
bool CannotGuard(const char* why) {
  static bool said = false;
  if (said) return false;
  said = true;
  std::fprintf(stderr,
               "decimal-trainer: cannot check the calls of assistive technologies (%s); a malformed call "
               "from one may end the program\n",
               why);
  return false;
}

// Puts the guard in the bridge's place, once the bridge is on the bus.
void Install() { GuardBridgeOn(QLatin1String(kConnectionName)); }

}  // namespace

bool GuardBridgeOn(const QString& connectionName) {
  QDBusConnection connection{connectionName};
  if (!connection.isConnected())
    return CannotGuard("Qt's accessibility bus connection is not where this program looks for it");
  const QString subtree = QLatin1String(kSubtree);
  QObject* registered = connection.objectRegisteredAt(subtree);
  if (dynamic_cast<TAtspiGuard*>(registered)) return true;
  auto* bridge = qobject_cast<QDBusVirtualObject*>(registered);
  if (!bridge) return CannotGuard("Qt's AT-SPI bridge is not where this program looks for it");
  connection.unregisterObject(subtree);
  auto* guard = new TAtspiGuard(bridge);
  if (!connection.registerVirtualObject(subtree, guard, QDBusConnection::SubPath)) {
    delete guard;
    connection.registerVirtualObject(subtree, bridge, QDBusConnection::SubPath);
    return CannotGuard("the bus would not take the check in the bridge's place");
  }
  auto* registry = new QDBusServiceWatcher(QLatin1String(kRegistry), connection,
                                           QDBusServiceWatcher::WatchForRegistration, guard);
  QObject::connect(registry, &QDBusServiceWatcher::serviceRegistered, guard, [connection] { EmbedAgain(connection); });
  return true;
}

namespace {

// Hears Qt's accessibility turn on. Qt's bridge puts itself on the bus right after it tells of
// that, in the same step; the guard follows from the message loop.
class TActivation final : public QAccessible::ActivationObserver {
 public:
  void accessibilityActiveChanged(bool active) override {
    if (active) QTimer::singleShot(0, QCoreApplication::instance(), &Install);
  }
};

}  // namespace

void GuardAccessibilityBus() {
  static TActivation activation;
  static const bool installed = (QAccessible::installActivationObserver(&activation), true);
  (void)installed;
  if (QAccessible::isActive()) QTimer::singleShot(0, QCoreApplication::instance(), &Install);
}

}  // namespace forms::qt
