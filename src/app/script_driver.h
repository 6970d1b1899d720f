// The automation driver: runs the real game with no window on a virtual clock, one command a
// line, as a player's actions (taps, clicks, drags) and checks of the save.
#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/game_host.h"
#include "platform/device.h"
#include "platform/device_clock.h"

namespace farmisle {

class ScriptDriver {
 public:
  ScriptDriver(GameHost& host, FakeDeviceClock& clock, FixedDevice& device, std::ostream& out);

  // Runs a whole script; 0 on success, 1 with "line N: reason" in `error`.
  int run(std::istream& script, std::string& error);
  // Runs one command line; false with the reason in `error`.
  bool runLine(const std::string& line, std::string& error);

  static constexpr double kFrame = 1.0 / 60.0;
  void runFrames(int n);
  // Runs after each frame (the kept screen draws it).
  std::function<void()> afterFrame;
  void runSeconds(double s);

  // Splits a command line into words; double quotes keep spaces.
  static bool splitWords(const std::string& line, std::vector<std::string>& words, std::string& error);
  static bool splitWordsQuoted(const std::string& line, std::vector<std::string>& words, std::vector<bool>& quoted,
                               std::string& error);

  using Command = std::function<bool(const std::vector<std::string>& args, std::string& error)>;
  // Adds a command (features that come later register theirs).
  void addCommand(const std::string& name, Command c) { commands_[name] = std::move(c); }

  // The screen point of an object's centre, or of "cell:NX,NZ" / "x,y" world points.
  bool resolvePoint(const std::string& what, Vec2& screen, Node** node, std::string& error);
  Node* resolve(const std::string& path, std::string& error);

  bool needGame(std::string& error);
  bool pressAndRelease(const std::string& what, double heldSeconds, std::string& error);
  // Presses at points[0], moves through each next point and releases at the last.
  bool dragThrough(const std::vector<std::string>& points, std::string& error);
  // Drags a lifted building to the nearest room where it fits, from where it is or from the
  // screen point `toward`.
  bool placeBuilding(const std::string& name, std::string& error, const Vec2* toward = nullptr);

 private:
  // The command families, each registered from its own file: the device, the game's starts and
  // the clock (session); the save's keys (saves); a player's touches (input); what the screen
  // shows (inspect).
  void addSessionCommands();
  void addSaveCommands();
  void addInputCommands();
  void addInspectCommands();

  bool pressAt(Vec2 screen, Node* target, std::string& error);
  std::string keyText(const std::string& key) const;
  void printTree(const Node& n, int depth);
  void openGame(bool boot, double closedSeconds);

  GameHost& host_;
  FakeDeviceClock& clock_;
  FixedDevice& device_;
  std::ostream& out_;
  std::map<std::string, Command> commands_;
  std::vector<bool> quoted_;  // per argument of the line being run: written in double quotes
  std::optional<uint64_t> seed_;
};

// Formats a float in its shortest form that reads back the same ("1.5", "2", "0.1").
std::string shortestFloat(float v);

}  // namespace farmisle
