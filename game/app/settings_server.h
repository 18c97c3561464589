#pragma once

#include <string>

class SettingsPlatform;

// What the title's SETTINGS entry does, as the vantle-settings command does: the settings
// server of the game's folder (webnook, started in the working directory) serves its pages at
// the port of the folder's webnook.yml, and the desktop's browser shows them.
//
//   PosixSettingsPlatform platform;
//   SettingsServer settings(platform, programBesideThisOne("webnook"));
//   const SettingsServer::Opened opened = settings.open();   // show opened.address, .problem
class SettingsServer {
  public:
    // The address to show ("http://localhost:PORT/", "" when the port is not known) and what
    // went wrong ("" when nothing did), each also logged.
    struct Opened {
        std::string address;
        std::string problem;
    };
    // How long a server just started may take until it answers.
    static constexpr int startPolls = 60;
    static constexpr unsigned pollMilliseconds = 50;

    SettingsServer(SettingsPlatform& platform, std::string webnookProgram,
                   std::string configFile = "webnook.yml");

    // Starts the server unless something answers on its port already, and once it answers
    // opens its settings page (webnook.yml's WindowsBrowserChain File) with that section's
    // Browser (xdg-open when it names none); a server it started whose webnook.yml has
    // Enable 1 opens the browser itself, so the game does not.
    Opened open();

  private:
    SettingsPlatform& platform;
    std::string webnookProgram;
    std::string configFile;
};
