#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/NullDeviceServices.h"

namespace {

TEST(NullDeviceServices, RecordsLinksAndKeepsTheClipboard) {
  vestrel::platform::NullDeviceServices services;
  EXPECT_TRUE(services.OpenUrl("mailto:support@example.com"));
  // An empty link is refused and leaves no record.
  EXPECT_FALSE(services.OpenUrl(""));
  EXPECT_EQ(services.openedUrls(), (std::vector<std::string>{"mailto:support@example.com"}));
  EXPECT_EQ(services.GetClipboardText(), "");
  services.SetClipboardText("code");
  EXPECT_EQ(services.GetClipboardText(), "code");
}

}  // namespace
