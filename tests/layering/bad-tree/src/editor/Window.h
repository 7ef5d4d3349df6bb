/*
 * Empty editor type that a widget includes upward, for the layering check.
 */
#pragma once
class Window {};
