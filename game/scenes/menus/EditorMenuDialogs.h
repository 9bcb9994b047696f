#pragma once
// The editor menu's dialogs, each over a veil that covers the screen: the delete question, the name prompt
// and the message of a file operation that failed. Touch-sized, centred, drawn over the list.
namespace rubble {

class AlertDialog;
class DialogBox;
class DialogBoxAdd;
class Engine;
class GameObject;

DialogBox& buildDeleteDialog(Engine& engine, GameObject& canvas);
DialogBoxAdd& buildNameDialog(Engine& engine, GameObject& canvas);
AlertDialog& buildAlertDialog(Engine& engine, GameObject& canvas);

}  // namespace rubble
