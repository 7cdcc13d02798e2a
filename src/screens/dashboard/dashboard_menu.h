#pragma once

// Places a new main menu under the dashboard's interface root; nothing without a dashboard.
void PlaceDashboardMenu();
