// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The bus guard taking the place of an AT-SPI bridge on a connection of the program, on a session
// bus of the test's own: it stands in front of the bridge where there is one and passes it the
// well-formed calls only, and where it cannot (no such connection, no bridge there) it says so once
// on stderr. (What it answers a screen reader over the real bridge is heard in
// tests/e2e/bus_messages.py.)

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVirtualObject>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

#include "atspi_guard.h"

namespace {

constexpr char kSubtree[] = "/org/a11y/atspi/accessible";

// Stands for Qt's bridge: answers every call with an empty reply, and keeps the members it was sent.
class TFakeBridge final : public QDBusVirtualObject {
 public:
  QString introspect(const QString&) const override { return {}; }
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    heard.append(message.member());
    connection.send(message.createReply());
    return true;
  }
  QStringList heard;
};

// A call of another connection to the program's, waited for with the message loop running (the
// guard answers from it).
QDBusMessage Call(const QDBusConnection& from, const QDBusConnection& to, const char* interface, const char* member,
                  const QVariantList& arguments) {
  QDBusMessage call = QDBusMessage::createMethodCall(to.baseService(), QStringLiteral("/org/a11y/atspi/accessible/root"),
                                                     QLatin1String(interface), QLatin1String(member));
  call.setArguments(arguments);
  QDBusPendingCall pending = from.asyncCall(call, 10000);
  EXPECT_TRUE(QTest::qWaitFor([&] { return pending.isFinished(); }, 11000)) << member;
  return pending.reply();
}

TEST(AtspiGuard, StandsInFrontOfABridgeAndSaysOnceWhereItCannot) {
  ASSERT_FALSE(qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) << "run it on a session bus of its own";
  testing::internal::CaptureStderr();
  EXPECT_FALSE(forms::qt::GuardBridgeOn(QStringLiteral("no such connection")));
  QDBusConnection program = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("program"));
  ASSERT_TRUE(program.isConnected());
  EXPECT_FALSE(forms::qt::GuardBridgeOn(QStringLiteral("program"))) << "no bridge there yet";
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said,
            "decimal-trainer: cannot check the calls of assistive technologies (Qt's accessibility bus connection is "
            "not where this program looks for it); a malformed call from one may end the program\n")
      << "one line, the first time only";

  TFakeBridge bridge;
  ASSERT_TRUE(program.registerVirtualObject(QLatin1String(kSubtree), &bridge, QDBusConnection::SubPath));
  EXPECT_TRUE(forms::qt::GuardBridgeOn(QStringLiteral("program")));
  QObject* guard = program.objectRegisteredAt(QLatin1String(kSubtree));
  EXPECT_NE(guard, &bridge) << "the guard stands in the bridge's place";
  EXPECT_NE(guard, nullptr);
  EXPECT_TRUE(forms::qt::GuardBridgeOn(QStringLiteral("program"))) << "once there, it stays";
  EXPECT_EQ(program.objectRegisteredAt(QLatin1String(kSubtree)), guard);

  QDBusConnection client = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("client"));
  ASSERT_TRUE(client.isConnected());
  const QDBusMessage role = Call(client, program, "org.a11y.atspi.Accessible", "GetRole", {});
  EXPECT_EQ(role.type(), QDBusMessage::ReplyMessage) << role.errorMessage().toStdString();
  const QDBusMessage extents = Call(client, program, "org.a11y.atspi.Component", "GetExtents", {});
  EXPECT_EQ(extents.errorName(), QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
  EXPECT_EQ(bridge.heard, QStringList{QStringLiteral("GetRole")}) << "the bridge hears the well-formed call alone";

  program.unregisterObject(QLatin1String(kSubtree));
  QDBusConnection::disconnectFromBus(QStringLiteral("client"));
  QDBusConnection::disconnectFromBus(QStringLiteral("program"));
}

}  // namespace
