"""Builders of the game's text content: levels, catalogue, word lists, meanings, configuration."""
